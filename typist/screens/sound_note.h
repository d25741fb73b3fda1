// The note a sound key leaves on the menu and the results card for about two
// seconds ("VOLUME 70 %", "SOUND MUTED (M)", "KEY SOUNDS: NONE"), and the
// sound keys read from the library.
#pragma once

#include <string>

#include "sound/sound_rules.h"

// This frame's sound key, if any (M, - or +, K).
SoundKey SoundNote_ReadKey();
// Applies a key read this frame; nothing for kNone.
void SoundNote_Take(SoundKey key);
// Draws the note while it shows, centred, its top at y.
void SoundNote_Draw(int y);
// The same for a given note (none for an empty one).
void SoundNote_DrawText(const std::string& note, int y);
constexpr int kSoundNoteFontSize = 30;
// Centred, with a margin either side.
constexpr int kSoundNoteWidth = 760;
// Where each screen has room: the menu's between the title and the prompt,
// the card's in the margin above its panel.
constexpr int kMenuSoundNoteY = 440;
constexpr int kCardSoundNoteY = 6;
