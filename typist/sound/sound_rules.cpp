/*
 * Turns game events into sound cues and sound keys into changed settings, without touching a
 * device. SoundRules_ForFrame runs a frame's events through SoundRules_Cue and keeps the cues that
 * ask for a sound. SoundRules_Apply changes the caller's settings and reports which changed; the
 * note and the two volumes are worked out from the settings it leaves.
 */
#include "sound/sound_rules.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSemitone = 1.0594630943592953f;  // 2^(1/12)
constexpr float kQuietScreenMusic = 0.5f;
constexpr float kPercent = 100.0f;

// Letter 1 gives step 0 and pitch 1; letter 8 gives step 7 and a pitch of about 1.5, and letter 20
// stays there. The clamp also takes a count of 0 to pitch 1.
float ClickPitch(int lettersTyped) {
    const int step = std::clamp(lettersTyped - 1, 0, kClickRiseSemitones);
    return std::pow(kSemitone, static_cast<float>(step));
}

const char* KeySoundsNote(KeySounds keySounds) {
    switch (keySounds) {
        case KeySounds::kErrorsOnly:
            return "KEY SOUNDS: ERRORS ONLY";
        case KeySounds::kNone:
            return "KEY SOUNDS: NONE";
        case KeySounds::kAll:
            break;
    }
    return "KEY SOUNDS: ALL";
}
}  // namespace

// The key-sound choice silences only the two key events; a silenced one returns the default cue,
// whose effect is kNone.
SoundCue SoundRules_Cue(SoundEvent event, int lettersTyped, KeySounds keySounds) {
    SoundCue cue;
    switch (event) {
        case SoundEvent::kKeyAccepted:
            if (keySounds == KeySounds::kAll) {
                cue.effect = Effect::kClick;
                cue.pitch = ClickPitch(lettersTyped);
            }
            break;
        case SoundEvent::kKeyWrong:
            if (keySounds != KeySounds::kNone) {
                cue.effect = Effect::kTick;
            }
            break;
        case SoundEvent::kWordCompleted:
            cue.effect = Effect::kChime;
            break;
        case SoundEvent::kWordEscaped:
            cue.effect = Effect::kSweep;
            break;
        case SoundEvent::kNewBest:
            cue.effect = Effect::kFanfare;
            break;
    }
    return cue;
}

std::vector<SoundCue> SoundRules_ForFrame(const GameEvents& events, KeySounds keySounds) {
    std::vector<SoundCue> cues;
    auto add = [&](SoundEvent event) {
        const SoundCue cue = SoundRules_Cue(event, events.lettersTyped, keySounds);
        if (cue.effect != Effect::kNone) {
            cues.push_back(cue);
        }
    };
    if (events.keyAccepted) {
        add(SoundEvent::kKeyAccepted);
    }
    if (events.keyWrong) {
        add(SoundEvent::kKeyWrong);
    }
    if (events.wordCompleted) {
        add(SoundEvent::kWordCompleted);
    }
    if (events.wordEscaped) {
        add(SoundEvent::kWordEscaped);
    }
    return cues;
}

unsigned SoundRules_Apply(SoundKey key, SoundSettings* settings) {
    switch (key) {
        case SoundKey::kMute:
            settings->mute = !settings->mute;
            return kSettingMute;
        case SoundKey::kQuieter:
        case SoundKey::kLouder: {
            const int step = key == SoundKey::kLouder ? kVolumeStep : -kVolumeStep;
            // A volume from the file between two steps goes to the nearer step.
            const int rounded = (settings->volume + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
            // A volume of 73 counts as 70 and goes to 80 or 60; 75 counts as 80 and goes to 90 or
            // 70. At either end the clamp holds it, yet the key still reports a change, so its
            // note shows.
            settings->volume = std::clamp(rounded + step, 0, kVolumeMax);
            // Worked out before mute is cleared, or the unmuting would go unreported and unsaved.
            const unsigned changed = kSettingVolume | (settings->mute ? kSettingMute : 0u);
            settings->mute = false;
            return changed;
        }
        case SoundKey::kKeySounds:
            settings->keySounds = settings->keySounds == KeySounds::kAll ? KeySounds::kErrorsOnly
                                  : settings->keySounds == KeySounds::kErrorsOnly ? KeySounds::kNone
                                                                                  : KeySounds::kAll;
            return kSettingKeySounds;
        case SoundKey::kMusic:
            // Any share above 0 switches off, and the way back is to kVolumeMax: an earlier share
            // of 40 is not kept.
            settings->music = settings->music > 0 ? 0 : kVolumeMax;
            return kSettingMusic;
        case SoundKey::kNone:
            break;
    }
    return 0;
}

std::string SoundRules_Note(SoundKey key, const SoundSettings& settings) {
    if (key == SoundKey::kKeySounds) {
        return KeySoundsNote(settings.keySounds);
    }
    if (key == SoundKey::kMusic) {
        return settings.music > 0 ? "MUSIC ON" : "MUSIC OFF";
    }
    // The mute and volume keys both end here; mute goes first because volume keeps its number
    // while muted.
    if (settings.mute) {
        return "SOUND MUTED (M)";
    }
    return "VOLUME " + std::to_string(settings.volume) + " %";
}

float SoundRules_MasterVolume(const SoundSettings& settings) {
    return settings.mute ? 0.0f : static_cast<float>(settings.volume) / kPercent;
}

float SoundRules_MusicVolume(const SoundSettings& settings, bool quietScreen) {
    // The master volume is not counted in: a music setting of 100 gives 1, or 0.5 on a quiet
    // screen, whatever the volume.
    const float share = static_cast<float>(settings.music) / kPercent;
    return quietScreen ? share * kQuietScreenMusic : share;
}
