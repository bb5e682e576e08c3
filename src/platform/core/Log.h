#pragma once
// One line per message on stderr, prefixed with the frame and the unscaled time:
//   [frame 203 t=4.060] scene: LoadingScene
// Info lines form the run log that outside scripts read; keep their texts stable.

#include <cstdarg>
#include <functional>
#include <string>

namespace sg {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // "warning: " prefix
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));    // "error: " prefix

    static void SetLevel(LogLevel minimum);  // messages below it are dropped (default Info)
    static LogLevel level();

    // Replaces stderr as the destination, e.g. to capture lines in a test. Empty restores stderr.
    using Sink = std::function<void(LogLevel, const std::string& line)>;
    static void SetSink(Sink sink);

    // Where the frame number and time of the prefix come from; installed by the world.
    using Stamp = void (*)(long& frame, double& seconds);
    static void SetStamp(Stamp stamp);

private:
    static void Write(LogLevel level, const char* prefix, const char* fmt, va_list args);
};

}  // namespace sg
