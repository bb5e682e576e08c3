#pragma once
// The command line of the game and of every outside script that drives it.

#include <optional>
#include <string>
#include <vector>

namespace sg {

struct RunOptions {
    bool headless = false;
    long frames = -1;  // < 0: until the app quits
    double dt = 0.0;   // > 0: fixed frame time (deterministic run)
    unsigned long long seed = 0;
    std::string scene;  // empty: the first scene
    std::string mode;   // "vr", "normal" or empty (the game's default)
    std::string inputScript;
    std::string stateOut;
    std::string screenshot;
    std::string config;  // empty: config/game.toml
    bool help = false;

    // An error by value: the text to print before exiting with code 2.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, RunOptions& out);
    static std::string Usage(const std::string& program);
};

}  // namespace sg
