#include "platform/headless/QuitSignals.h"

#include <signal.h>

#include <cstring>

namespace {
volatile sig_atomic_t caught = 0;

void OnSignal(int signal) {
    // A second signal while the first is handled ends the run at once, so a
    // run stuck in its save can still be stopped.
    if (caught != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    caught = signal;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read or wait returns, so the loop can look.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

int QuitSignals::Caught() {
    return caught;
}

std::string QuitSignals::Name() {
    switch (caught) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return caught ? "signal " + std::to_string(caught) : "";
    }
}

void QuitSignals::Raise(int signal) {
    caught = signal;
}

void QuitSignals::Reset() {
    caught = 0;
}
