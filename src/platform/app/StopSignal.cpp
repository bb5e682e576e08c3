#include "platform/app/StopSignal.h"

#include <signal.h>

#include <initializer_list>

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
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // A closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT) are requests to stop as well, unless
        // the game was started to ignore them (nohup, a background job).
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if ((sig == SIGHUP || sig == SIGQUIT) && previous.sa_handler == SIG_IGN) continue;
        sigaction(sig, &action, nullptr);
        sigaddset(&stops, sig);
    }
    // A parent may have started the game with these blocked: they would never reach the handler,
    // and one that came before this point is delivered now, as a request to quit.
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    // A log reader that went away (`spacegaze | head`) must not kill the run: the write fails
    // and the game goes on, its state file and settings still written.
    signal(SIGPIPE, SIG_IGN);
}

bool StopSignal::Raised() { return gRaised != 0; }

void StopSignal::Clear() { gRaised = 0; }

}  // namespace sg
