#include "shell/quit_signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signalNumber) {
    pendingSignal = signalNumber;
}
}  // namespace

void QuitSignals_Catch() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
