#pragma once
// The game's own flags on the engine's command line: where a run starts and in which display
// mode. They fill the fields below; Apply puts them into effect before the first scene loads.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/RunOptions.h"

namespace sg {

class Engine;

struct GameOptions {
    std::string scene;  // --scene; empty: "Splash"
    std::string mode;   // --mode: "vr", "normal" or empty (the game's default)

    std::vector<RunFlag> Flags();  // bound to this object, which must outlive the parse
    const std::string& startScene() const;
    // The start scene must exist (an error text to print otherwise); the mode brings the
    // controller the menu gives it, and a run that skips the start-up scene gets its viewer.
    std::optional<std::string> Apply(Engine& engine) const;
};

}  // namespace sg
