#pragma once

// The handful of audio calls the game makes, in the shape of the engine the
// game was written for. The game asks the engine to play files and steers the
// playing sounds it gets back; nothing else knows what plays them.

// A playing sound whose handle the game keeps.
class AudioSound {
public:
    virtual ~AudioSound() = default;
    virtual void setVolume(float volume) = 0;
    virtual void setIsPaused(bool paused) = 0;
    virtual void setPlayPosition(unsigned position) = 0;  // 0 is the start
    // Releases the game's reference; the handle is not used afterwards.
    virtual void drop() = 0;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void setMasterVolume(float volume) = 0;
    // Returns a handle when the sound is tracked or starts paused, else may
    // return null.
    virtual AudioSound* play2D(const char* file, bool looped, bool startPaused, bool track,
                               int streamMode, bool enableEffects) = 0;
};

// The engine the game plays through.
AudioEngine* createAudioEngine();
