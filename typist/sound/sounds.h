// The game's sounds for the screens: the settings read at start-up, the
// effects and music loaded, each frame's cues played, the sound keys
// applied and remembered, the note they leave. The one place that asks the
// rules for a sound and hands it to the device.
#pragma once
#include <string>

#include "sound/sound_rules.h"

constexpr const char* kMusicFile = "res/lava.mod";

// Reads the settings file, opens the device (or not: the game goes on
// silently), loads the sounds and starts the music. Warnings go to the log.
void Sounds_Start(const std::string& settingsPath);
void Sounds_Stop();

// This frame's sounds of the game, started at once: in the frame that
// accepted the key.
void Sounds_PlayFrame(const GameEvents& events);
void Sounds_Play(SoundEvent event);

// A sound key from the menu or the card: applied, written to the settings
// file, and the note shown. Returns false for kNone.
bool Sounds_Key(SoundKey key, double now);
// The key a frame's presses name, if any: M, minus, plus (or equals, the
// same key unshifted; and the keypad's), K.
SoundKey Sounds_KeyFromPressed(bool m, bool minus, bool plus, bool k);
// The note's text while it shows (kNoteSeconds after the key), else empty.
std::string Sounds_Note(double now);

// The results card and the progress play the music at half its level.
void Sounds_SetQuietScreen(bool quiet);
bool Sounds_QuietScreen();

const SoundSettings& Sounds_Settings();
