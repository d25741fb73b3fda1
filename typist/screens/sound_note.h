// The note a sound key leaves on the menu and the results card for about two
// seconds ("VOLUME 70 %", "SOUND MUTED (M)", "KEY SOUNDS: NONE"), and the
// sound keys read from the library.
#pragma once

#include "sound/sound_rules.h"

// This frame's sound key, if any (M, - or +, K).
SoundKey SoundNote_ReadKey();
// Applies a key read this frame; nothing for kNone.
void SoundNote_Take(SoundKey key);
// Draws the note while it shows, centred under the top of the screen.
void SoundNote_Draw();
constexpr int kSoundNoteY = 60;
constexpr int kSoundNoteFontSize = 30;
