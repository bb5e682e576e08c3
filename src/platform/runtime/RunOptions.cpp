/*
 * Turns the command line into a filled RunOptions and builds the help text that lists the same
 * flags. Parse walks the arguments once, left to right; numeric values go through the small
 * parsers at the top, which accept a string only as a whole, and flags it doesn't know are looked
 * up in the caller's gameFlags. A result of nullopt means success, and a string is the message for
 * the first bad argument. Usage takes the same gameFlags, so the game's own lines appear among the
 * built-in ones.
 */
#include "platform/runtime/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sg {

namespace {

// strtol and its kin skip leading space and take a sign; "-1" as an unsigned wraps to 2^64 - 1.
// A count or a seed is its digits and nothing else.
bool AllDigits(const std::string& s) {
    // The loop below would let an empty string through, and strtol can turn that into 0 with no
    // error.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ParseCount(const std::string& s, long& out) {
    if (!AllDigits(s)) return false;
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old error would otherwise look like an overflow
    // here. A number too large for long sets ERANGE and is refused, not clamped.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end != '\0') return false;
    // Written only on success, so a refused string leaves the caller's value as it was.
    out = v;
    return true;
}

bool ParseULongLong(const std::string& s, unsigned long long& out) {
    if (!AllDigits(s)) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno || *end != '\0') return false;
    out = v;
    return true;
}

// A positive time: it starts with a digit or a point (no space, sign, "inf" or "nan").
bool ParsePositiveDouble(const std::string& s, double& out) {
    if (s.empty() || !((s[0] >= '0' && s[0] <= '9') || s[0] == '.')) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The first character alone proves little: "." converts nothing and "1/60" stops at the slash,
    // so both leave end short of the terminator. Zero still passes; the caller checks the range.
    if (errno || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<std::string> RunOptions::Parse(const std::vector<std::string>& args, RunOptions& out,
                                             std::span<const RunFlag> gameFlags) {
    // Starts from the defaults, so nothing survives from an earlier parse. After an error, out
    // keeps whatever was read up to then.
    out = RunOptions();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            // Moving i here keeps the loop from reading the value again as a flag.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseCount(v, out.frames))
                return "--frames needs a whole number of frames (0 or more)";
        } else if (a == "--dt") {
            // The value is stored before its range is checked: "--dt 2" fails with out.dt already
            // 2.
            if (!value(v) || !ParsePositiveDouble(v, out.dt) || out.dt <= 0.0 || out.dt > 1.0)
                return "--dt needs a frame time in seconds, above 0 and at most 1";
        } else if (a == "--seed") {
            if (!value(v) || !ParseULongLong(v, out.seed)) return "--seed needs a non-negative whole number";
        } else if (a == "--input-script") {
            if (!value(out.inputScript) || out.inputScript.empty()) return "--input-script needs a file";
        } else if (a == "--state-out") {
            if (!value(out.stateOut) || out.stateOut.empty()) return "--state-out needs a file";
        } else if (a == "--screenshot") {
            if (!value(out.screenshot) || out.screenshot.empty()) return "--screenshot needs a PNG path";
        } else if (a == "--frame-stats") {
            out.frameStats = true;
        } else if (a == "--config") {
            if (!value(out.config) || out.config.empty()) return "--config needs a TOML file";
        } else {
            const RunFlag* flag = nullptr;
            // Reached only when no built-in name matched, so those take precedence; among game
            // flags of equal name the last wins.
            for (const RunFlag& f : gameFlags)
                if (f.name == a) flag = &f;
            if (!flag) return "unknown argument: " + a + " (see --help)";
            // A game flag takes the next argument whenever there is one; as the last argument it
            // gets an empty string, and its take decides whether that will do.
            const bool hasValue = value(v);
            if (auto err = flag->take(hasValue ? v : std::string())) return err;
        }
    }
    return std::nullopt;
}

std::string RunOptions::Usage(const std::string& program, std::span<const RunFlag> gameFlags) {
    std::string gameLines;
    for (const RunFlag& f : gameFlags) gameLines += f.usage + "\n";
    return "usage: " + program +
           " [options]\n"
           "  --headless           no window, GL or sound device (a run of --frames, or until quit)\n"
           "  --frames N           stop after N frames\n"
           "  --dt S               fixed frame time in seconds; with --seed the run is repeatable\n"
           "                       (headless runs default to 1/60)\n"
           "  --seed N             seed of the random generator (default 0)\n" +
           gameLines +
           "  --input-script FILE  timed input events, one per line\n"
           "  --state-out FILE     write the final game state as JSON at exit\n"
           "  --screenshot PATH    write a PNG of the last frame (needs a window)\n"
           "  --frame-stats        measure each frame (start of its work to the end of its swap)\n"
           "                       and report frames, p50/p90/p99/max ms, the share over the\n"
           "                       display's budget and the stereo eye scale at exit (stderr, and\n"
           "                       frameStats in --state-out); F3 shows a frame meter in any window\n"
           "  --config FILE        tuning file (default: the game's config/game.toml)\n"
           "  --help               this text\n"
           "exit codes: 0 normal end or quit, 2 bad arguments or input files, 1 internal fault,\n"
           "            3 an output (--state-out, --screenshot) could not be written\n";
}

}  // namespace sg
