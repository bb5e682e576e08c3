#pragma once
// One line per message on stderr, prefixed with the frame and the unscaled time:
//   [frame 203 t=4.060] scene: LoadingScene
// Info lines form the run log that outside scripts read; keep their texts stable.
//
// Only the main thread writes. A line logged on another thread waits for it and is stamped
// with the frame in which it is delivered: a loader's worker holds its lines with the load,
// delivered when the load is taken (so a --dt run shows them at the same frame every time);
// any other thread's go to a queue that the main thread empties at the start of each frame.

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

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

    // Where the frame number and time of the prefix come from; installed by the world, whose
    // thread becomes the one that writes.
    using Stamp = void (*)(long& frame, double& seconds);
    static void SetStamp(Stamp stamp);

    // ---- Lines of other threads ----------------------------------------------------------------
    struct HeldLine {
        LogLevel level;
        std::string text;  // prefix and message, without the stamp
    };
    // On a worker: keep this thread's lines in `into` (null: back to the shared queue).
    static void HoldOnThisThread(std::vector<HeldLine>* into);
    static void Deliver(std::vector<HeldLine>& lines);  // main thread: writes and clears them
    static void DeliverQueued();                        // main thread: the shared queue's lines

private:
    static void Write(LogLevel level, const char* prefix, const char* fmt, va_list args);
    static void WriteStamped(LogLevel level, const char* text);
};

}  // namespace sg
