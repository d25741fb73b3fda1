#include "platform/audio_engine.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/fed_stream.h"
#include "platform/game_log.h"
#include "platform/mp3_decoder.h"

namespace {

constexpr unsigned kMixRate = 44100;
constexpr unsigned kMillisecondsPerSecond = 1000;

// Tracker modules have no whole-file loader in the acodec add-on and are the
// long pieces anyway: they stream. Everything else is decoded once and kept.
constexpr const char* kStreamedExtensions[] = {".mod", ".xm", ".it", ".s3m"};

bool isStreamed(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(kStreamedExtensions), std::end(kStreamedExtensions),
                       [&](const char* streamed) { return extension == streamed; });
}

void logUnplayable(const char* path) {
    const std::string line = std::string("Unable to play ") + path + ", it stays silent";
    writeLog(line.c_str(), 0);
}

// ---------------------------------------------------------------- silent

class SilentSound : public AudioSound {
public:
    explicit SilentSound(bool paused) : paused_(paused) {}
    void setVolume(float volume) override { volume_ = volume; }
    void setIsPaused(bool paused) override { paused_ = paused; }
    bool getIsPaused() const override { return paused_; }
    void setPlayPosition(unsigned positionMs) override { positionMs_ = positionMs; }
    void drop() override { dropped_ = true; }
    bool dropped() const { return dropped_; }

private:
    bool paused_;
    bool dropped_ = false;
    float volume_ = 1.0f;
    unsigned positionMs_ = 0;
};

// Keeps every sound's state so the game can pause and query it as usual;
// makes no sound. Used without a device and by tests.
class SilentAudioEngine : public AudioEngine {
public:
    void setSoundVolume(float volume) override { masterVolume_ = volume; }
    AudioSound* play2D(const char* /*path*/, bool /*looped*/, bool startPaused) override {
        reapDropped();
        if (!startPaused) {
            return nullptr;
        }
        sounds_.push_back(std::make_unique<SilentSound>(true));
        return sounds_.back().get();
    }

private:
    void reapDropped() {
        std::vector<std::unique_ptr<SilentSound>> kept;
        for (auto& sound : sounds_) {
            if (!sound->dropped()) {
                kept.push_back(std::move(sound));
            }
        }
        sounds_ = std::move(kept);
    }

    float masterVolume_ = 1.0f;
    std::vector<std::unique_ptr<SilentSound>> sounds_;
};

// ---------------------------------------------------------------- recording

std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

class RecordingSound : public AudioSound {
public:
    RecordingSound(AudioSound* inner, std::string path, std::shared_ptr<AudioJournal> journal)
        : inner_(inner), path_(std::move(path)), journal_(std::move(journal)) {}
    void setVolume(float volume) override {
        journal_->push_back("setVolume " + path_ + " " + formatFloat(volume));
        inner_->setVolume(volume);
    }
    void setIsPaused(bool paused) override {
        journal_->push_back("setIsPaused " + path_ + (paused ? " 1" : " 0"));
        inner_->setIsPaused(paused);
    }
    bool getIsPaused() const override { return inner_->getIsPaused(); }
    void setPlayPosition(unsigned positionMs) override {
        journal_->push_back("setPlayPosition " + path_ + " " + std::to_string(positionMs));
        inner_->setPlayPosition(positionMs);
    }
    void drop() override {
        journal_->push_back("drop " + path_);
        inner_->drop();
        inner_ = nullptr;
    }

private:
    AudioSound* inner_;
    std::string path_;
    std::shared_ptr<AudioJournal> journal_;
};

class RecordingAudioEngine : public AudioEngine {
public:
    RecordingAudioEngine(std::unique_ptr<AudioEngine> inner, std::shared_ptr<AudioJournal> journal)
        : inner_(std::move(inner)), journal_(std::move(journal)) {}
    ~RecordingAudioEngine() override {
        sounds_.clear();
        inner_.reset();
        journal_->push_back("release engine");
    }
    RecordingAudioEngine(const RecordingAudioEngine&) = delete;
    RecordingAudioEngine& operator=(const RecordingAudioEngine&) = delete;

    void setSoundVolume(float volume) override {
        journal_->push_back("setSoundVolume " + formatFloat(volume));
        inner_->setSoundVolume(volume);
    }
    AudioSound* play2D(const char* path, bool looped, bool startPaused) override {
        journal_->push_back(std::string("play2D ") + path + (looped ? " looped=1" : " looped=0") +
                            (startPaused ? " paused=1" : " paused=0"));
        AudioSound* sound = inner_->play2D(path, looped, startPaused);
        if (sound == nullptr) {
            return nullptr;
        }
        sounds_.push_back(std::make_unique<RecordingSound>(sound, path, journal_));
        return sounds_.back().get();
    }

private:
    std::unique_ptr<AudioEngine> inner_;
    std::shared_ptr<AudioJournal> journal_;
    // Wrappers live as long as the engine; a test's run is short.
    std::vector<std::unique_ptr<RecordingSound>> sounds_;
};

// ---------------------------------------------------------------- Allegro

// Streams: loaded, fed and played by the library on the desktop. A page has
// no thread for the library's feeding (loading a stream there never
// returns): it feeds streams of its own making between frames (fed_stream.h).
#ifdef __EMSCRIPTEN__
// The page feeds its music between frames: its buffers hold about 0.75 s, so
// a slow frame does not run them dry.
constexpr size_t kFedStreamBuffers = 8;
constexpr unsigned kFedStreamBufferFrames = 4096;

ALLEGRO_AUDIO_STREAM* openStream(const char* path, ALLEGRO_PLAYMODE mode) {
    return fedStreamOpen(path, mode == ALLEGRO_PLAYMODE_LOOP, kMixRate, kFedStreamBuffers,
                         kFedStreamBufferFrames);
}

void destroyStream(ALLEGRO_AUDIO_STREAM* stream) {
    fedStreamClose(stream);
}

void rewindStream(ALLEGRO_AUDIO_STREAM* stream) {
    fedStreamRewind(stream);
}
#else
constexpr size_t kStreamBuffers = 4;
constexpr unsigned kStreamBufferFrames = 2048;

ALLEGRO_AUDIO_STREAM* openStream(const char* path, ALLEGRO_PLAYMODE mode) {
    ALLEGRO_AUDIO_STREAM* stream = al_load_audio_stream(path, kStreamBuffers, kStreamBufferFrames);
    if (stream != nullptr) {
        al_set_audio_stream_playmode(stream, mode);
    }
    return stream;
}

void destroyStream(ALLEGRO_AUDIO_STREAM* stream) {
    al_destroy_audio_stream(stream);
}

void rewindStream(ALLEGRO_AUDIO_STREAM* stream) {
    al_rewind_audio_stream(stream);
}
#endif

// One playing or paused sound: an instance of a decoded sample, or a stream.
class AllegroSound : public AudioSound {
public:
    AllegroSound(ALLEGRO_SAMPLE_INSTANCE* instance, ALLEGRO_AUDIO_STREAM* stream, bool paused,
                 bool dropped)
        : instance_(instance), stream_(stream), paused_(paused), dropped_(dropped) {}
    ~AllegroSound() override {
        if (liveInstance() != nullptr) {
            al_destroy_sample_instance(instance_);
        }
        if (stream_ != nullptr) {
            destroyStream(stream_);
        }
    }
    AllegroSound(const AllegroSound&) = delete;
    AllegroSound& operator=(const AllegroSound&) = delete;

    void setVolume(float volume) override {
        if (liveInstance() != nullptr) {
            al_set_sample_instance_gain(instance_, volume);
        }
        if (stream_ != nullptr) {
            al_set_audio_stream_gain(stream_, volume);
        }
    }
    void setIsPaused(bool paused) override {
        paused_ = paused;
        if (liveInstance() != nullptr) {
            al_set_sample_instance_playing(instance_, !paused);
        }
        if (stream_ != nullptr) {
            al_set_audio_stream_playing(stream_, !paused);
        }
    }
    bool getIsPaused() const override { return paused_; }
    void setPlayPosition(unsigned positionMs) override {
        if (liveInstance() != nullptr) {
            const unsigned long long frame = static_cast<unsigned long long>(positionMs) *
                                             al_get_sample_instance_frequency(instance_) /
                                             kMillisecondsPerSecond;
            al_set_sample_instance_position(instance_, static_cast<unsigned>(frame));
        }
        if (stream_ != nullptr) {
            if (positionMs == 0) {
                rewindStream(stream_);
            } else {
                al_seek_audio_stream_secs(stream_,
                                          static_cast<double>(positionMs) / kMillisecondsPerSecond);
            }
        }
    }
    void drop() override { dropped_ = true; }
    // Once the library has shut its audio down it has freed every sample
    // instance itself: the sound lets go of its instance without destroying
    // it again. A stream is not among what the library frees (it leaves
    // streams alone at shutdown): it stays, detached, and is still destroyed
    // with the sound, which also ends its feeder thread; one left running
    // hangs the library's own exit.
    void forgetFreedInstance() { instance_ = nullptr; }

    // A released sound goes once nothing can be heard from it any more.
    bool finished() const {
        if (!dropped_) {
            return false;
        }
        if (paused_) {
            return true;
        }
        if (instance_ != nullptr) {
            return !al_get_sample_instance_playing(instance_);
        }
        if (stream_ != nullptr) {
            return !al_get_audio_stream_playing(stream_);
        }
        return true;
    }

private:
    // The instance, forgotten first if the library has shut its audio down
    // and freed it: the game may still stop a sound (the alarm, when the
    // sound object goes) after that.
    ALLEGRO_SAMPLE_INSTANCE* liveInstance() {
        if (instance_ != nullptr && !al_is_audio_installed()) {
            forgetFreedInstance();
        }
        return instance_;
    }

    ALLEGRO_SAMPLE_INSTANCE* instance_;
    ALLEGRO_AUDIO_STREAM* stream_;
    bool paused_;
    bool dropped_;
};

class AllegroAudioEngine;
AllegroAudioEngine* liveEngine = nullptr;
void releaseLiveEngineAtExit();

class AllegroAudioEngine : public AudioEngine {
public:
    AllegroAudioEngine(ALLEGRO_VOICE* voice, ALLEGRO_MIXER* mixer, bool ownsAudio)
        : voice_(voice), mixer_(mixer), ownsAudio_(ownsAudio) {
        liveEngine = this;
        // A process that ends with a stream still attached to the mixer hangs
        // in Allegro's own exit handler, and a fatal log entry ends the process
        // through exit() at any time. Registered after the library's handler,
        // this one runs before it.
        static bool exitHookRegistered = false;
        if (!exitHookRegistered) {
            std::atexit(releaseLiveEngineAtExit);
            exitHookRegistered = true;
        }
    }
    ~AllegroAudioEngine() override { release(); }
    AllegroAudioEngine(const AllegroAudioEngine&) = delete;
    AllegroAudioEngine& operator=(const AllegroAudioEngine&) = delete;

    void setSoundVolume(float volume) override {
        if (mixer_ != nullptr) {
            al_set_mixer_gain(mixer_, volume);
        }
    }

    AudioSound* play2D(const char* path, bool looped, bool startPaused) override {
        reapFinished();
        if (mixer_ == nullptr) {
            return silentFallback(startPaused);
        }
        const ALLEGRO_PLAYMODE mode = looped ? ALLEGRO_PLAYMODE_LOOP : ALLEGRO_PLAYMODE_ONCE;
        std::unique_ptr<AllegroSound> sound = isStreamed(path)
                                                  ? startStream(path, mode, startPaused)
                                                  : startSample(path, mode, startPaused);
        if (!sound) {
            if (unreadable_.insert(path).second) {
                logUnplayable(path);
            }
            return silentFallback(startPaused);
        }
        sounds_.push_back(std::move(sound));
        return startPaused ? sounds_.back().get() : nullptr;
    }

    // Frees every sound, sample, the mixer and the voice, and the audio
    // add-on if this engine installed it. Safe to run twice, and a no-op once
    // the library has shut its audio down on its own.
    void release() {
        if (liveEngine == this) {
            liveEngine = nullptr;
        }
        if (!al_is_audio_installed()) {
            // The library already freed the instances, samples, mixer and
            // voice behind these pointers: forget them, destroy none of them.
            for (auto& sound : sounds_) {
                sound->forgetFreedInstance();
            }
            sounds_.clear();
            samples_.clear();
            mixer_ = nullptr;
            voice_ = nullptr;
            return;
        }
        sounds_.clear();
        silent_.reset();
        for (auto& entry : samples_) {
            al_destroy_sample(entry.second);
        }
        samples_.clear();
        if (mixer_ != nullptr) {
            al_destroy_mixer(mixer_);
            mixer_ = nullptr;
        }
        if (voice_ != nullptr) {
            al_destroy_voice(voice_);
            voice_ = nullptr;
        }
        if (ownsAudio_) {
            al_uninstall_audio();
            ownsAudio_ = false;
        }
    }

private:
    std::unique_ptr<AllegroSound> startSample(const char* path, ALLEGRO_PLAYMODE mode,
                                              bool startPaused) {
        ALLEGRO_SAMPLE* sample = cachedSample(path);
        if (sample == nullptr) {
            return nullptr;
        }
        ALLEGRO_SAMPLE_INSTANCE* instance = al_create_sample_instance(sample);
        if (instance == nullptr) {
            return nullptr;
        }
        if (!al_attach_sample_instance_to_mixer(instance, mixer_)) {
            al_destroy_sample_instance(instance);
            return nullptr;
        }
        al_set_sample_instance_playmode(instance, mode);
        al_set_sample_instance_playing(instance, !startPaused);
        return std::make_unique<AllegroSound>(instance, nullptr, startPaused, !startPaused);
    }

    std::unique_ptr<AllegroSound> startStream(const char* path, ALLEGRO_PLAYMODE mode,
                                              bool startPaused) {
        ALLEGRO_AUDIO_STREAM* stream = openStream(path, mode);
        if (stream == nullptr) {
            return nullptr;
        }
        al_set_audio_stream_playing(stream, !startPaused);
        if (!al_attach_audio_stream_to_mixer(stream, mixer_)) {
            destroyStream(stream);
            return nullptr;
        }
        return std::make_unique<AllegroSound>(nullptr, stream, startPaused, !startPaused);
    }

    ALLEGRO_SAMPLE* cachedSample(const char* path) {
        auto found = samples_.find(path);
        if (found != samples_.end()) {
            return found->second;
        }
        ALLEGRO_SAMPLE* sample = al_load_sample(path);
        if (sample != nullptr) {
            samples_[path] = sample;
        }
        return sample;
    }

    AudioSound* silentFallback(bool startPaused) {
        if (!silent_) {
            silent_ = createSilentAudioEngine();
        }
        return silent_->play2D("", false, startPaused);
    }

    void reapFinished() {
        std::vector<std::unique_ptr<AllegroSound>> kept;
        for (auto& sound : sounds_) {
            if (!sound->finished()) {
                kept.push_back(std::move(sound));
            }
        }
        sounds_ = std::move(kept);
    }

    ALLEGRO_VOICE* voice_;
    ALLEGRO_MIXER* mixer_;
    bool ownsAudio_;
    std::vector<std::unique_ptr<AllegroSound>> sounds_;
    std::map<std::string, ALLEGRO_SAMPLE*> samples_;
    std::set<std::string> unreadable_;
    // Hands out the silent handles for files that cannot be read.
    std::unique_ptr<AudioEngine> silent_;
};

void releaseLiveEngineAtExit() {
    if (liveEngine != nullptr) {
        liveEngine->release();
    }
}

}  // namespace

std::unique_ptr<AudioEngine> createSilentAudioEngine() {
    return std::make_unique<SilentAudioEngine>();
}

std::unique_ptr<AudioEngine> createRecordingAudioEngine(std::unique_ptr<AudioEngine> inner,
                                                        std::shared_ptr<AudioJournal> journal) {
    return std::make_unique<RecordingAudioEngine>(std::move(inner), std::move(journal));
}

std::unique_ptr<AudioEngine> createAudioEngine() {
    // Every audio call below asserts on a null argument in Allegro's build, so
    // each step is checked before the next one uses it.
    if (!al_is_system_installed()) {
        writeLog("No audio device found, the game runs without sound", 0);
        return createSilentAudioEngine();
    }
    const bool installedHere = !al_is_audio_installed();
    if (installedHere && !al_install_audio()) {
        writeLog("No audio device found, the game runs without sound", 0);
        return createSilentAudioEngine();
    }
    al_init_acodec_addon();
    registerMp3Loaders();
    ALLEGRO_VOICE* voice =
        al_create_voice(kMixRate, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    ALLEGRO_MIXER* mixer =
        al_create_mixer(kMixRate, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    if (voice == nullptr || mixer == nullptr || !al_attach_mixer_to_voice(mixer, voice)) {
        if (mixer != nullptr) {
            al_destroy_mixer(mixer);
        }
        if (voice != nullptr) {
            al_destroy_voice(voice);
        }
        if (installedHere) {
            al_uninstall_audio();
        }
        writeLog("No audio device found, the game runs without sound", 0);
        return createSilentAudioEngine();
    }
    return std::make_unique<AllegroAudioEngine>(voice, mixer, installedHere);
}
