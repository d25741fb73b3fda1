// Which sound each event of the game asks for, and what the sound keys do
// to the settings: pure functions of the event, the key-sound choice and the
// settings, so that they are tested without a sound device.
#pragma once
#include <string>
#include <vector>

#include "records/settings.h"
#include "words/gameplay.h"

enum class SoundEvent { kKeyAccepted, kKeyWrong, kWordCompleted, kWordEscaped, kNewBest };

// The game's sounds; kNone asks for nothing.
enum class Effect { kNone, kClick, kTick, kChime, kSweep, kFanfare };
constexpr int kEffectCount = 5;  // the effects after kNone

struct SoundCue {
    Effect effect = Effect::kNone;
    float pitch = 1.0f;  // playback speed: 2 is an octave up
};

// The click rises a semitone a letter along the word, up to a fifth: the
// eighth letter and later click at the same height.
constexpr int kClickRiseSemitones = 7;

// The cue for one event. lettersTyped: for an accepted key, the word's
// characters typed with it (1 for the first), which sets the click's pitch.
SoundCue SoundRules_Cue(SoundEvent event, int lettersTyped, KeySounds keySounds);

// The cues of one frame of the game, in the order they start. A key that
// completes its word clicks as every accepted key does, in the same frame and
// at the same delay, and the chime rings over it: the typing's rhythm is not
// broken on the last letter.
std::vector<SoundCue> SoundRules_ForFrame(const GameEvents& events, KeySounds keySounds);

// The keys that change the sound (on the menu and the results card only,
// where no key types a word): M, - and +, K; and the options screen's music
// row, which has no key of its own.
enum class SoundKey { kNone, kMute, kQuieter, kLouder, kKeySounds, kMusic };

// The settings after the key, and which of them it changed (SettingsKey
// bits). M mutes and unmutes; - and + step the volume by 10 % within 0..100
// and unmute; K goes round all, errors only, none; the music switches off
// (0 %) and back on at its full share.
unsigned SoundRules_Apply(SoundKey key, SoundSettings* settings);

// What the note on the screen says after a sound key: "VOLUME 70 %",
// "SOUND MUTED (M)", "KEY SOUNDS: ERRORS ONLY".
std::string SoundRules_Note(SoundKey key, const SoundSettings& settings);
// The note shows for this long after the key.
constexpr double kNoteSeconds = 2.0;

// The master volume the device plays at, 0..1: 0 when muted.
float SoundRules_MasterVolume(const SoundSettings& settings);
// The music's share of it, 0..1; quiet screens (the results card, the
// progress) play it at half.
float SoundRules_MusicVolume(const SoundSettings& settings, bool quietScreen);
