// Ctrl+C (SIGINT) and SIGTERM during a game: the game still ends at once,
// ended by the signal as any program is, but only after its result has been
// recorded. Before the first game the signals keep their default action.
#pragma once

// From the first game on: SIGINT and SIGTERM are noted instead of ending
// the program at once. A signal ignored at start-up stays ignored.
void QuitSignals_Catch();
// The signal that arrived (SIGINT or SIGTERM), or 0.
int QuitSignals_Pending();
// Ends the program by the signal's default action, so that whoever started
// it sees it ended by that signal.
[[noreturn]] void QuitSignals_Resend(int signalNumber);
