#pragma once
// The engine's part of the command line of the game and of every outside script that drives
// it. The game adds flags of its own (a start scene, a display mode) as RunFlags, which the
// parser takes in the same pass and the usage lists after the engine's run flags.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sg {

// One flag of the game's, which takes a value.
struct RunFlag {
    std::string name;   // "--mode"
    std::string usage;  // its line of the usage text, whole
    // Takes the value; an error text (printed before exiting with code 2), or nullopt.
    std::function<std::optional<std::string>(const std::string& value)> take;
};

struct RunOptions {
    bool headless = false;
    long frames = -1;  // < 0: until the app quits
    double dt = 0.0;   // > 0: fixed frame time (deterministic run)
    unsigned long long seed = 0;
    std::string inputScript;
    std::string stateOut;
    std::string screenshot;
    std::string config;  // empty: config/game.toml
    bool frameStats = false;  // report the frames' times at exit (stderr, and --state-out's frameStats)
    bool help = false;

    // An error by value: the text to print before exiting with code 2.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, RunOptions& out,
                                            std::span<const RunFlag> gameFlags = {});
    static std::string Usage(const std::string& program, std::span<const RunFlag> gameFlags = {});
};

}  // namespace sg
