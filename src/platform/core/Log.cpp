#include "platform/core/Log.h"

#include <cstdio>

namespace sg {

namespace {
LogLevel gLevel = LogLevel::Info;
Log::Sink gSink;
Log::Stamp gStamp = nullptr;
}  // namespace

void Log::SetLevel(LogLevel minimum) { gLevel = minimum; }
LogLevel Log::level() { return gLevel; }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }
void Log::SetStamp(Stamp stamp) { gStamp = stamp; }

void Log::Write(LogLevel level, const char* prefix, const char* fmt, va_list args) {
    if (level < gLevel) return;
    long frame = 0;
    double seconds = 0.0;
    if (gStamp) gStamp(frame, seconds);
    char body[1024];
    vsnprintf(body, sizeof body, fmt, args);
    char line[1200];
    snprintf(line, sizeof line, "[frame %ld t=%.3f] %s%s", frame, seconds, prefix, body);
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
#endif
