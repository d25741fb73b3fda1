// Close requests: the window's close box or Escape. raylib 6 keeps its close
// flag set once raised, but the menu must give way to the game on a close
// request and only a second one may end the program, so each check here
// consumes the request it reports. Signals and the check that a window was
// really made live here too, beside the other SDL calls.
#pragma once

// Call before InitWindow: SDL would turn SIGINT and SIGTERM into a close
// request, so Ctrl+C on the menu would start the game. Left alone, both end
// the program at once, as they do any other.
void WindowClose_LeaveSignalsAlone();
// After InitWindow: whether the player can see the window. Without a display
// SDL falls back to drivers that draw nowhere (offscreen, dummy), and the game
// would run unseen.
bool Window_IsOnScreen();
// Call once after InitWindow: takes Escape away from raylib's exit key and
// catches the window's close events before raylib sees them.
void WindowClose_Install();
// True when a close request arrived since the last check; clears it.
bool Window_ShouldClose();

// Which close request arrived since the last check, clearing it: in a game
// Escape ends the game and shows its results, while the close box quits.
enum class CloseRequest { kNone, kEscape, kCloseBox };
CloseRequest Window_TakeCloseRequest();
