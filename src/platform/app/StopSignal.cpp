#include "platform/app/StopSignal.h"

#include <signal.h>

namespace sg {

namespace {
// The one thing a signal handler may touch.
volatile sig_atomic_t gRaised = 0;

void OnSignal(int) { gRaised = 1; }
}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A log reader that went away (`spacegaze | head`) must not kill the run: the write fails
    // and the game goes on, its state file and settings still written.
    signal(SIGPIPE, SIG_IGN);
}

bool StopSignal::Raised() { return gRaised != 0; }

void StopSignal::Clear() { gRaised = 0; }

}  // namespace sg
