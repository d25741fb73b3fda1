#pragma once

#include "audio_engine.h"

// The music and the sound effects. Created by main after the snowfall; it
// lives until the process ends.
class _SoundMusic {
public:
    AudioEngine* engine = nullptr;
    AudioSound* music = nullptr;
    AudioSound* alarm = nullptr;

    // Plays through the given engine (the game's own when none is given).
    explicit _SoundMusic(AudioEngine* audioEngine = nullptr);
    _SoundMusic(const _SoundMusic&) = delete;
    _SoundMusic& operator=(const _SoundMusic&) = delete;
    virtual ~_SoundMusic();

    void playSuccess();
    void playLose();
    void playDolphinSpeak();
    void playVictory();
    void startPenguinAlarm();
    void stopPenguinAlarm();
};

extern _SoundMusic* pSoundMusic;
