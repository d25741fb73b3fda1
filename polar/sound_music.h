#pragma once

// Stand-in for the music and sound effects until the audio engine lands: it
// holds nothing yet. main deletes it before the library shuts down, because
// an audio stream still attached at exit hangs the process.
class _SoundMusic {
public:
    _SoundMusic();
    virtual ~_SoundMusic();

    void pauseMusic();
    void resumeMusic();
    // Back to the start of the tune, paused or not.
    void rewindMusic();
};

// Created and deleted by main.
extern _SoundMusic* pSoundMusic;
