#include "shell/quit_signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signalNumber) {
    pendingSignal = signalNumber;
}

// A signal ignored when the game started (a script's background job, nohup,
// a wrapper that keeps Ctrl+C for itself) stays ignored, as shells and
// daemons leave it.
void CatchUnlessIgnored(int signalNumber, const struct sigaction& action) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
        return;
    }
    sigaction(signalNumber, &action, nullptr);
}
}  // namespace

void QuitSignals_Catch() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    CatchUnlessIgnored(SIGINT, action);
    CatchUnlessIgnored(SIGTERM, action);
}

int QuitSignals_Pending() {
    return pendingSignal;
}

void QuitSignals_Resend(int signalNumber) {
    std::fflush(stdout);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    std::_Exit(128 + signalNumber);  // only if the default action returned
}
