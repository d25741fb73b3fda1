#include "sound/sound_music.h"

#include <utility>

_SoundMusic* pSoundMusic = nullptr;

namespace {

constexpr const char* kMusicFile = "audio/xmas_93.mod";
constexpr const char* kSuccessFile = "audio/success.mp3";
constexpr const char* kDolphinSpeakFile = "audio/dolphinspeak.mp3";
constexpr const char* kVictoryFile = "audio/victory.mp3";
constexpr const char* kLoseFile = "audio/lose.mp3";
constexpr const char* kAlarmFile = "audio/peng.mp3";

constexpr float kMasterVolume = 0.5f;
constexpr float kMusicVolume = 0.5f;
constexpr float kDolphinSpeakVolume = 0.5f;
constexpr float kAlarmVolume = 0.5f;
// The effects the design plays without setting a volume play at the sound's own.
constexpr float kEffectVolume = 1.0f;

constexpr bool kLooped = true;
constexpr bool kOnce = false;
constexpr bool kStartPaused = true;
constexpr bool kStartPlaying = false;

}  // namespace

_SoundMusic::_SoundMusic() : _SoundMusic(createAudioEngine()) {}

// Takes the engine out of the unique_ptr; from here the raw pointer owns it and the destructor
// deletes it. It must not be null, as it is used at once.
_SoundMusic::_SoundMusic(std::unique_ptr<AudioEngine> audioEngine) : engine(audioEngine.release()) {
    engine->setSoundVolume(kMasterVolume);
    music = engine->play2D(kMusicFile, kLooped, kStartPaused);
    music->setVolume(kMusicVolume);
}

_SoundMusic::~_SoundMusic() {
    // Both handles are dropped while the engine that made them still exists.
    stopPenguinAlarm();
    music->drop();
    music = nullptr;
    delete engine;
    engine = nullptr;
}

void _SoundMusic::playEffect(const char* file, float volume) {
    if (effectsFraction_ >= 1.0f && volume == kEffectVolume) {
        // At full volume the effect is started as it always was.
        engine->play2D(file, kOnce, kStartPlaying);
        return;
    }
    AudioSound* sound = engine->play2D(file, kOnce, kStartPaused);
    sound->setVolume(volume * effectsFraction_);
    sound->setIsPaused(false);
    // Nothing keeps the effect; released now, it still plays to its end.
    sound->drop();
}

void _SoundMusic::playSuccess() {
    playEffect(kSuccessFile, kEffectVolume);
}

void _SoundMusic::playVictory() {
    playEffect(kVictoryFile, kEffectVolume);
}

void _SoundMusic::playLose() {
    playEffect(kLoseFile, kEffectVolume);
}

void _SoundMusic::playDolphinSpeak() {
    AudioSound* voice = engine->play2D(kDolphinSpeakFile, kOnce, kStartPaused);
    voice->setVolume(kDolphinSpeakVolume * effectsFraction_);
    voice->setIsPaused(false);
    // Nothing keeps the voice; released now, it still plays to its end.
    voice->drop();
}

void _SoundMusic::startPenguinAlarm() {
    // Both penguin tests can fire in one tick, and Escape during the pan skips
    // the stop: an alarm left running would loop for the rest of the run.
    stopPenguinAlarm();
    alarm = engine->play2D(kAlarmFile, kLooped, kStartPaused);
    alarm->setVolume(kAlarmVolume * effectsFraction_);
    alarm->setIsPaused(false);
}

void _SoundMusic::stopPenguinAlarm() {
    if (alarm == nullptr) {
        return;
    }
    alarm->setIsPaused(true);
    alarm->drop();
    alarm = nullptr;
}

void _SoundMusic::setVolumes(float musicFraction, float effectsFraction) {
    const bool changed = musicFraction != musicFraction_ || effectsFraction != effectsFraction_;
    musicFraction_ = musicFraction;
    effectsFraction_ = effectsFraction;
    if (!changed) {
        return;
    }
    music->setVolume(kMusicVolume * musicFraction_);
    if (alarm != nullptr) {
        alarm->setVolume(kAlarmVolume * effectsFraction_);
    }
}

void _SoundMusic::pauseAll() {
    // Music that was already paused is not marked, so resuming leaves it paused. Call this once
    // per pause: a second call would find the music stopped and clear the mark.
    musicStoppedByPause = !music->getIsPaused();
    if (musicStoppedByPause) {
        music->setIsPaused(true);
    }
    alarmStoppedByPause = alarm != nullptr && !alarm->getIsPaused();
    if (alarmStoppedByPause) {
        alarm->setIsPaused(true);
    }
}

void _SoundMusic::resumeAfterPause() {
    if (musicStoppedByPause) {
        music->setIsPaused(false);
    }
    // The alarm may have been stopped and released since the pause, so the mark alone is not
    // enough.
    if (alarmStoppedByPause && alarm != nullptr) {
        alarm->setIsPaused(false);
    }
    musicStoppedByPause = false;
    alarmStoppedByPause = false;
}

void _SoundMusic::forgetPause() {
    musicStoppedByPause = false;
    alarmStoppedByPause = false;
}
