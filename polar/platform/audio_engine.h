#pragma once

#include <memory>
#include <string>
#include <vector>

// Our stand-in for the closed audio engine: the handful of calls the game
// makes. The game talks to AudioEngine only, so nothing else knows whether the
// sound comes out of Allegro's audio add-on, goes nowhere (no device), or is
// written down for a test.

// A sound the game holds a reference to (the music, the alarm, the dolphin's
// voice). The engine owns it; after drop() the pointer must not be used. A
// dropped sound that is still playing plays on to its end, as with the closed
// engine; a dropped sound that is paused is freed.
class AudioSound {
public:
    virtual ~AudioSound() = default;
    virtual void setVolume(float volume) = 0;
    virtual void setIsPaused(bool paused) = 0;
    virtual bool getIsPaused() const = 0;
    // Milliseconds from the start; the game only ever rewinds to 0.
    virtual void setPlayPosition(unsigned positionMs) = 0;
    virtual void drop() = 0;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Master volume, 0..1, over every sound.
    virtual void setSoundVolume(float volume) = 0;
    // Starts a file. A sound started paused comes back as a handle (never null:
    // a file that cannot be read gives a silent handle); one started playing is
    // left to play out and gives null.
    virtual AudioSound* play2D(const char* path, bool looped, bool startPaused) = 0;
};

// The engine for the game: Allegro's audio when a device answers, otherwise a
// silent engine and one log line. Needs the Allegro system to be installed.
std::unique_ptr<AudioEngine> createAudioEngine();

// An engine that plays nothing but keeps each sound's state.
std::unique_ptr<AudioEngine> createSilentAudioEngine();

// Every call made through a recording engine, one line each, in order, such as
// "play2D audio/peng.mp3 looped=1 paused=1" or "setIsPaused audio/peng.mp3 1".
using AudioJournal = std::vector<std::string>;

// Passes every call on to inner and writes it into journal; its own release is
// written as "release engine".
std::unique_ptr<AudioEngine> createRecordingAudioEngine(std::unique_ptr<AudioEngine> inner,
                                                        std::shared_ptr<AudioJournal> journal);
