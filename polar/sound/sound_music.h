#pragma once

#include <memory>

#include "platform/audio_engine.h"

// The game's music and sound effects. The rules, the start screen and the
// Escape key decide when each sound plays; they pause, resume and rewind the
// music through `music` directly.
class _SoundMusic {
public:
    // Opens the audio device (or plays silently without one) and loads the
    // music, which stays paused until the start screen's "Play".
    _SoundMusic();
    // The same over a given engine, for tests and tools.
    explicit _SoundMusic(std::unique_ptr<AudioEngine> audioEngine);
    // Stops the alarm, releases the music and every sound and then the
    // engine. Must run before the library shuts down.
    virtual ~_SoundMusic();
    _SoundMusic(const _SoundMusic&) = delete;
    _SoundMusic& operator=(const _SoundMusic&) = delete;

    void playSuccess();
    void playVictory();
    void playLose();
    void playDolphinSpeak();
    // Starts the looping alarm; one still sounding is stopped first.
    void startPenguinAlarm();
    // Silences and releases the alarm; harmless when none sounds. Also the
    // call for every way out of play (Escape), where the pan never ends.
    void stopPenguinAlarm();

    // The player's volumes, 0 to 1 each, over the levels the game was made
    // with: the music's at once, the effects' for each effect started from
    // then on and for a sounding alarm.
    void setVolumes(float musicFraction, float effectsFraction);
    // The game is paused: the music and a sounding alarm stop where they
    // are. resumeAfterPause starts again what pauseAll stopped; a pause left
    // by Escape leaves the music paused and the alarm already stopped.
    void pauseAll();
    void resumeAfterPause();
    // Escape during a pause: what the pause stopped stays stopped.
    void forgetPause();

    AudioEngine* engine = nullptr;
    // Never null while the object lives: without a device or a readable file
    // it is a silent handle.
    AudioSound* music = nullptr;
    // The looping alarm while it sounds, else null.
    AudioSound* alarm = nullptr;

private:
    // Starts an effect at its volume times the player's; it plays to its end.
    void playEffect(const char* file, float volume);
    float musicFraction_ = 1.0f;
    float effectsFraction_ = 1.0f;
    bool musicStoppedByPause = false;
    bool alarmStoppedByPause = false;
};

// Created by the entry point after the snowfall; deleted at teardown before
// the library shuts down.
extern _SoundMusic* pSoundMusic;
