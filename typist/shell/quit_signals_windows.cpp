// QuitSignals on Windows, whose C library has signal() but not sigaction:
// Ctrl+C in the console typist was started from arrives as SIGINT, and a
// handler is reset to the default once it has run, which is all a single
// quit needs.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "shell/quit_signals.h"

namespace {
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void NoteSignal(int signalNumber) {
    pendingSignal = signalNumber;
}
}  // namespace

void QuitSignals_Catch() {
    std::signal(SIGINT, NoteSignal);
    std::signal(SIGTERM, NoteSignal);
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
