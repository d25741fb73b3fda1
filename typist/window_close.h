// Close requests: the window's close box or Escape. raylib 6 keeps its close
// flag set once raised, but the menu must give way to the game on a close
// request and only a second one may end the program, so each check here
// consumes the request it reports.
#pragma once

// Call once after InitWindow: takes Escape away from raylib's exit key and
// catches the window's close events before raylib sees them.
void WindowClose_Install();
// True when a close request arrived since the last check; clears it.
bool Window_ShouldClose();
