#pragma once

#include <string>

#include "records/settings_file.h"
#include "shell/controls.h"

// The player's hand on the sound: M mutes and unmutes everything, - and +
// lower and raise music and effects together in steps of 10 %. Each change
// shows a short note ("Sound 70 %", "Sound off") and is remembered in the
// settings file.

extern SoundSettings soundSettings;
// Ticks the note still shows; it counts down with the timer, paused or not.
extern int soundNoteTicks;

// Reads the settings file (its warning, if any, goes to the log) and sets
// the volume from it.
void soundControlLoad();
// kMute, kVolumeDown, kVolumeUp; other commands do nothing. True when the
// command was one of these.
bool soundControlTake(Command command);
// The settings after a command, without side effects: the rule itself.
SoundSettings soundSettingsAfter(const SoundSettings& settings, Command command);
// The volume given to the sound object, 0 to 1.
float soundVolumeFraction(const SoundSettings& settings);
std::string soundNoteText(const SoundSettings& settings);
// Writes the change from before to the settings as they are now (made
// elsewhere: G shows and hides the ghost).
void soundControlSave(const SoundSettings& before);
// Once per timer tick, on the start screen and in a game.
void soundControlTick();
void drawSoundNote();
