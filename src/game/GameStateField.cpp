/*
 * Logs only real changes: assigning the value already held returns early and writes nothing.
 */
#include "game/GameStateField.h"

#include "platform/core/Log.h"

namespace sg {

GameStateField& GameStateField::operator=(Enums::GameState value) {
    if (value == value_) return *this;
    value_ = value;
    Log::Info("state: %s", Enums::Name(value));
    return *this;
}

}  // namespace sg
