/*
 * Holds the sound settings and carries cues, volumes and notes between the rules and the audio
 * device. Sounds_Start comes first: it sets the path Sounds_Key saves to and loads the effects
 * PlayCue looks up. A change to the settings or to quietScreen reaches the device's volumes only
 * through Apply.
 */
#include "sound/sounds.h"

#include <raylib.h>

#include <array>

#include "platform/audio.h"

namespace {
// The files of the effects after kNone, in Effect's order.
constexpr std::array<const char*, kEffectCount> kEffectFiles = {
    "res/click.wav", "res/tick.wav", "res/chime.wav", "res/escape.wav", "res/fanfare.wav"};

SoundSettings settings;
std::string path;
std::array<int, kEffectCount> loaded{};
bool quietScreen = false;
std::string note;
double noteUntil = -1.0;

void Apply() {
    const float master = SoundRules_MasterVolume(settings);
    const float music = SoundRules_MusicVolume(settings, quietScreen);
    Audio_SetMasterVolume(master);
    Audio_SetMusicVolume(music);
    // Music no one hears is not worth decoding: held, it goes on from there.
    Audio_PauseMusic(master == 0.0f || music == 0.0f);
}

void PlayCue(const SoundCue& cue) {
    // kNone has no slot in loaded: 0 minus 1 would wrap to a huge index.
    if (cue.effect == Effect::kNone) {
        return;
    }
    Audio_PlayEffect(loaded[static_cast<size_t>(cue.effect) - 1], cue.pitch);
}
}  // namespace

void Sounds_Start(const std::string& settingsPath) {
    path = settingsPath;
    std::vector<std::string> warnings;
    settings = Settings_Load(path, &warnings);
    for (const std::string& warning : warnings) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    // Done before the device is opened, so that without one PlayCue passes -1 for each effect.
    loaded.fill(-1);
    if (!Audio_Open()) {
        return;
    }
    for (size_t i = 0; i < kEffectFiles.size(); ++i) {
        loaded[i] = Audio_LoadEffect(kEffectFiles[i]);
    }
    Audio_PlayMusic(kMusicFile);
    // Comes after the music is started, so that a remembered mute or a music share of 0 pauses it
    // at once.
    Apply();
}

void Sounds_Stop() {
    Audio_Close();
}

void Sounds_PlayFrame(const GameEvents& events) {
    for (const SoundCue& cue : SoundRules_ForFrame(events, settings.keySounds)) {
        PlayCue(cue);
    }
}

void Sounds_Play(SoundEvent event) {
    PlayCue(SoundRules_Cue(event, 0, settings.keySounds));
}

bool Sounds_Key(SoundKey key, double now) {
    const unsigned changed = SoundRules_Apply(key, &settings);
    if (changed == 0) {
        return false;
    }
    Apply();
    note = SoundRules_Note(key, settings);
    noteUntil = now + kNoteSeconds;
    // The change is already in force, so a failed write costs only its memory for the next run.
    if (!Settings_Save(path, settings, changed)) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the sound is not remembered",
                 path.c_str());
    }
    return true;
}

SoundKey Sounds_KeyFromPressed(bool m, bool minus, bool plus, bool k) {
    // Keys pressed in the same frame give one action: M wins, then minus, plus and K.
    return m       ? SoundKey::kMute
           : minus ? SoundKey::kQuieter
           : plus  ? SoundKey::kLouder
           : k     ? SoundKey::kKeySounds
                   : SoundKey::kNone;
}

std::string Sounds_Note(double now) {
    // A key at 10.0 shows its note until just before 12.0.
    return now < noteUntil ? note : std::string();
}

void Sounds_SetQuietScreen(bool quiet) {
    quietScreen = quiet;
    Apply();
}

bool Sounds_QuietScreen() {
    return quietScreen;
}

const SoundSettings& Sounds_Settings() {
    return settings;
}
