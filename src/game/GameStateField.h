#pragma once
// GameGlobal::gameState: reads and assigns like the enumeration, and every change of value
// writes the run-log line "state: NAME", so no writer can forget it.

#include "game/Enums.h"

namespace sg {

class GameStateField {
public:
    constexpr GameStateField(Enums::GameState value) : value_(value) {}
    GameStateField(const GameStateField&) = delete;

    GameStateField& operator=(Enums::GameState value);  // logs when the value changes
    constexpr operator Enums::GameState() const { return value_; }

    void ResetSilently(Enums::GameState value) { value_ = value; }  // a fresh process logs nothing

private:
    Enums::GameState value_;
};

}  // namespace sg
