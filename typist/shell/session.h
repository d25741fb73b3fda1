// A run after start-up: the menu's pace line is prepared from what earlier
// runs kept, then games follow one another, each ended by Escape with its
// results card, until the player quits. Each game's result is recorded
// however it ends: Escape, the close box, SIGINT or SIGTERM.
#pragma once
#include "shell/command_line.h"

// Before the window is shown: full screen as the options screen left it.
bool Session_RememberedFullscreen();
// Before the menu: reads the results file and the remembered pace (or takes
// --speed) and gives the menu its pace line, and the options screen to
// open; the games' list is --words, else the one chosen there.
void Session_Prepare(const TypistOptions& options);
// After the menu: keeps the pace when the player picked it there (a pace
// from --speed is for this run only). Session_Play starts with it.
void Session_RememberPace();
// After the menu: plays games and shows their cards until the player quits.
// Returns the status to end with; a signal ends the program by itself.
int Session_Play();
// A game under way ends now: it is recorded as the close box records it,
// and its card shows at the next frame. For a page the player hides or
// closes, which may never draw another frame. Nothing without a game.
void Session_EndGameNow();
