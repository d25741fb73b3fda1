/*
 * Plays sound through raylib from one shared state: a device flag, a list of effects and a single
 * music stream. The loading calls need a successful Audio_Open first; the others check the flags
 * or the list and return quietly when there is nothing to act on. Audio_Close puts the state back
 * to empty.
 */
#include "platform/audio.h"

#include <raylib.h>

#include <cstddef>
#include <vector>

namespace {
bool deviceOpen = false;
std::vector<Sound> effects;
Music music{};
bool musicLoaded = false;
}  // namespace

bool Audio_Open() {
    // raylib says why in lines of its own at its warning level; a missing
    // device is ordinary here, so only our line is shown.
    const int shown = LOG_INFO;
    SetTraceLogLevel(LOG_ERROR);
    InitAudioDevice();
    SetTraceLogLevel(shown);
    deviceOpen = IsAudioDeviceReady();
    if (!deviceOpen) {
        TraceLog(LOG_WARNING, "TYPIST: no sound device, playing without sound");
    }
    return deviceOpen;
}

bool Audio_IsOpen() {
    return deviceOpen;
}

void Audio_Close() {
    if (!deviceOpen) {
        return;
    }
    // Sounds and music go before the device they play through.
    for (const Sound& sound : effects) {
        UnloadSound(sound);
    }
    effects.clear();
    if (musicLoaded) {
        UnloadMusicStream(music);
        musicLoaded = false;
    }
    CloseAudioDevice();
    deviceOpen = false;
}

int Audio_LoadEffect(const char* file) {
    if (!deviceOpen) {
        return -1;
    }
    const Sound sound = LoadSound(file);
    if (!IsSoundValid(sound)) {
        TraceLog(LOG_WARNING, "TYPIST: cannot play \"%s\", it stays silent", file);
        return -1;
    }
    effects.push_back(sound);
    // The number is the index in the list, so the first effect is 0 and a failed load uses up
    // none.
    return static_cast<int>(effects.size()) - 1;
}

void Audio_PlayEffect(int effect, float pitch) {
    // Catches the -1 of a failed load, and every number while the list is empty.
    if (effect < 0 || effect >= static_cast<int>(effects.size())) {
        return;
    }
    SetSoundPitch(effects[static_cast<size_t>(effect)], pitch);
    PlaySound(effects[static_cast<size_t>(effect)]);
}

bool Audio_PlayMusic(const char* file) {
    if (!deviceOpen) {
        return false;
    }
    music = LoadMusicStream(file);
    musicLoaded = IsMusicValid(music);
    if (!musicLoaded) {
        TraceLog(LOG_WARNING, "TYPIST: cannot play \"%s\", there is no music", file);
        return false;
    }
    music.looping = true;
    PlayMusicStream(music);
    return true;
}

void Audio_SetMusicVolume(float volume) {
    if (musicLoaded) {
        SetMusicVolume(music, volume);
    }
}

void Audio_PauseMusic(bool paused) {
    // Returns when the music is already in the wanted state: pausing while it plays compares true
    // with false and goes on, pausing again compares true with true.
    if (!musicLoaded || paused == !IsMusicStreamPlaying(music)) {
        return;
    }
    if (paused) {
        PauseMusicStream(music);
    } else {
        ResumeMusicStream(music);
    }
}

void Audio_SetMasterVolume(float volume) {
    if (deviceOpen) {
        SetMasterVolume(volume);
    }
}

void Audio_Update() {
    // The stream is decoded piece by piece, so a long gap between calls makes it stutter.
    if (musicLoaded) {
        UpdateMusicStream(music);
    }
}
