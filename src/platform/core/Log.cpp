#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace sg {

namespace {
std::atomic<LogLevel> gLevel{LogLevel::Info};
Log::Sink gSink;
Log::Stamp gStamp = nullptr;
// The thread that writes: the one that started the process, until a world says otherwise.
std::thread::id gMainThread = std::this_thread::get_id();
std::mutex gQueueMutex;
std::vector<Log::HeldLine> gQueue;
thread_local std::vector<Log::HeldLine>* tHeld = nullptr;
}  // namespace

void Log::SetLevel(LogLevel minimum) { gLevel = minimum; }
LogLevel Log::level() { return gLevel; }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }
void Log::SetStamp(Stamp stamp) {
    gStamp = stamp;
    gMainThread = std::this_thread::get_id();
}

void Log::HoldOnThisThread(std::vector<HeldLine>* into) { tHeld = into; }

void Log::Deliver(std::vector<HeldLine>& lines) {
    for (const HeldLine& l : lines) WriteStamped(l.level, l.text.c_str());
    lines.clear();
}

void Log::DeliverQueued() {
    std::vector<HeldLine> lines;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gQueue.empty()) return;
        lines.swap(gQueue);
    }
    Deliver(lines);
}

void Log::Write(LogLevel level, const char* prefix, const char* fmt, va_list args) {
    if (level < gLevel) return;
    char body[1024];
    vsnprintf(body, sizeof body, fmt, args);
    char text[1100];
    snprintf(text, sizeof text, "%s%s", prefix, body);
    if (std::this_thread::get_id() == gMainThread) {
        WriteStamped(level, text);
    } else if (tHeld) {
        tHeld->push_back(HeldLine{level, text});
    } else {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        gQueue.push_back(HeldLine{level, text});
    }
}

void Log::WriteStamped(LogLevel level, const char* text) {
    long frame = 0;
    double seconds = 0.0;
    if (gStamp) gStamp(frame, seconds);
    char line[1200];
    snprintf(line, sizeof line, "[frame %ld t=%.3f] %s", frame, seconds, text);
    if (gSink) {
        gSink(level, line);
    } else {
        fprintf(stderr, "%s\n", line);
    }
}

#define SG_LOG_FORWARD(level, prefix) \
    va_list args;                     \
    va_start(args, fmt);              \
    Write(level, prefix, fmt, args);  \
    va_end(args)

void Log::Debug(const char* fmt, ...) { SG_LOG_FORWARD(LogLevel::Debug, "debug: "); }
void Log::Info(const char* fmt, ...) { SG_LOG_FORWARD(LogLevel::Info, ""); }
void Log::Warning(const char* fmt, ...) { SG_LOG_FORWARD(LogLevel::Warning, "warning: "); }
void Log::Error(const char* fmt, ...) { SG_LOG_FORWARD(LogLevel::Error, "error: "); }

}  // namespace sg

#ifdef __SANITIZE_ADDRESS__
// Under the sanitizer build only: the system libraries behind the window, GL and sound (Mesa's
// driver, libdbus, X, SDL) keep allocations for the life of the process, which the leak check
// would report at exit. Every program logs, so this file is linked wherever they are.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libSDL2\n"
           "leak:libEGL\n"
           "leak:libepoxy.so\n"
           "leak:libasound.so\n"
           "leak:libopenal.so\n";
}

// The table of suppressions used would land on stderr after the run log, which scripts and the
// runner tests read line by line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
