#pragma once

#include "shell/controls.h"

// The player's hand on the sound: M mutes and unmutes everything, - and +
// lower and raise music and effects together in steps of 10 % (the options
// screen sets each alone). Each change shows a short note ("Sound 70 %",
// "Sound off") and is remembered in the settings file.

// Ticks the note still shows; it counts down with the timer, paused or not.
extern int soundNoteTicks;

// The sound takes the volumes of the player's settings (shell/settings_store).
void soundControlApply();
// kMute, kVolumeDown, kVolumeUp; other commands do nothing. True when the
// command was one of these.
bool soundControlTake(Command command);
// Once per timer tick, on the start screen and in a game.
void soundControlTick();
void drawSoundNote();
