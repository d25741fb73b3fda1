#pragma once

// The pause: in every state of a game (not the start screen) nothing of the
// world moves, the rules' clock and countdowns stand, the snow's two clocks
// stop, the music and a sounding alarm pause. The picture stays, dimmed,
// with "PAUSED" and the keys to go on.
extern bool gamePaused;

// P, Pause, the pad's Start, or the window losing the keyboard; nothing on
// the start screen or when already paused.
void pauseGame();
// The same keys again: everything goes on from the same tick. True when the
// pause ended: the caller then gives Santa the keys as they are held now (he
// is given none while paused).
bool resumeGame();
// Escape while paused: the pause ends without starting again what it
// stopped; Escape's own work follows.
void leavePauseForEscape();
void drawPause();
