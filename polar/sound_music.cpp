/*
 * Sends the music, effects and alarm to an audio engine, falling back on a silent one when none is
 * given. The silent engine makes no sound but still hands out handles, so callers follow the same
 * path as with a sounding one. The alarm's handle is held from start to stop.
 */
#include "sound_music.h"

_SoundMusic* pSoundMusic = nullptr;

namespace {

// Stands in for a real engine until one is written: plays nothing, but hands
// out handles that take every call.
class SilentSound : public AudioSound {
public:
    void setVolume(float /*volume*/) override {}
    void setIsPaused(bool /*paused*/) override {}
    void setPlayPosition(unsigned /*position*/) override {}
    // The handle frees itself here, so its pointer must not be used afterwards; stopPenguinAlarm
    // clears its own for that reason.
    void drop() override { delete this; }
};

class SilentEngine : public AudioEngine {
public:
    void setMasterVolume(float /*volume*/) override {}
    AudioSound* play2D(const char* /*file*/, bool /*looped*/, bool startPaused, bool track,
                       int /*streamMode*/, bool /*enableEffects*/) override {
        // An untracked sound that starts at once gets no handle: playSuccess receives null, while
        // playDolphinSpeak starts paused and receives one.
        if (!startPaused && !track) {
            return nullptr;
        }
        return new SilentSound();
    }
};

constexpr float kVolume = 0.5f;

}  // namespace

AudioEngine* createAudioEngine() {
    return new SilentEngine();
}

// An engine passed in belongs to this object from now on and must come from new, since the
// destructor deletes it.
_SoundMusic::_SoundMusic(AudioEngine* audioEngine)
    : engine(audioEngine != nullptr ? audioEngine : createAudioEngine()) {
    engine->setMasterVolume(kVolume);
    music = engine->play2D("audio/xmas_93.mod", true, true, true, 0, true);
    if (music != nullptr) {
        music->setVolume(kVolume);
    }
}

_SoundMusic::~_SoundMusic() {
    delete engine;
}

void _SoundMusic::playSuccess() {
    engine->play2D("audio/success.mp3", false, false, false, 0, false);
}

void _SoundMusic::playVictory() {
    engine->play2D("audio/victory.mp3", false, false, false, 0, false);
}

void _SoundMusic::playLose() {
    engine->play2D("audio/lose.mp3", false, false, false, 0, false);
}

void _SoundMusic::playDolphinSpeak() {
    AudioSound* voice = engine->play2D("audio/dolphinspeak.mp3", false, true, false, 0, false);
    if (voice != nullptr) {
        // The volume is set while the voice is still paused, so it never sounds at another level.
        voice->setVolume(kVolume);
        voice->setIsPaused(false);
    }
}

void _SoundMusic::startPenguinAlarm() {
    alarm = engine->play2D("audio/peng.mp3", true, true, true, 0, true);
    if (alarm != nullptr) {
        alarm->setVolume(kVolume);
        alarm->setIsPaused(false);
    }
}

void _SoundMusic::stopPenguinAlarm() {
    if (alarm != nullptr) {
        alarm->setIsPaused(true);
        alarm->drop();
        alarm = nullptr;
    }
}
