#pragma once

// The rules' test fixture: every object of the game as main builds it, with
// a blank level and a sound object that records. Shared by the tests of the
// rules and of what runs beside them (the pause, the clock, the events).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/audio_engine.h"
#include "polar_test_support.h"
#include "santa/footstep.h"
#include "santa/santa.h"
#include "shell/game_events.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/pause.h"
#include "shell/system.h"
#include "sound/sound_music.h"

namespace rules_fixture {

// An audio engine that plays nothing and writes down every call the game
// makes: "play FILE", "FILE paused", "FILE resumed", "FILE rewound",
// "FILE dropped"; the last volume each file was given is kept apart.
using SoundVolumes = std::map<std::string, float>;
class RecordingSound : public AudioSound {
public:
    RecordingSound(std::string name, std::vector<std::string>* log, SoundVolumes* volumes)
        : name_(std::move(name)), log_(log), volumes_(volumes) {}
    void setVolume(float volume) override { (*volumes_)[name_] = volume; }
    void setIsPaused(bool paused) override {
        paused_ = paused;
        log_->push_back(name_ + (paused ? " paused" : " resumed"));
    }
    bool getIsPaused() const override { return paused_; }
    void setPlayPosition(unsigned /*position*/) override { log_->push_back(name_ + " rewound"); }
    void drop() override {
        log_->push_back(name_ + " dropped");
        delete this;
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
    SoundVolumes* volumes_;
    bool paused_ = true;
};

class RecordingEngine : public AudioEngine {
public:
    explicit RecordingEngine(std::vector<std::string>* log) : log_(log) {}
    void setSoundVolume(float volume) override { masterVolume = volume; }
    float masterVolume = -1;
    SoundVolumes volumes;
    AudioSound* play2D(const char* file, bool /*looped*/, bool startPaused) override {
        log_->push_back(std::string("play ") + file);
        return startPaused ? new RecordingSound(file, log_, &volumes) : nullptr;
    }

private:
    std::vector<std::string>* log_;
};

const std::string kMusic = "audio/xmas_93.mod";
const std::string kAlarm = "audio/peng.mp3";

// Every object of the game as main builds it, with a blank level and a sound
// object that records; the rules reach them through the globals.
class RulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override {
        initAllegroForTests();
        target = al_create_bitmap(64, 64);
        al_set_target_bitmap(target);
        pSystem = new _System();
        pSanta = new _Santa();
        pMap = makeBlankMap().release();
        pPenguinSystem = new _PenguinSystem();
        pShaderSystem = new _ShaderSystem();
        pSnowflakeSystem = new _SnowflakeSystem();
        auto engine = std::make_unique<RecordingEngine>(&sounds);
        recordingEngine = engine.get();
        pSoundMusic = new _SoundMusic(std::move(engine));
        // What runs beside the rules starts as a new run: no pause, no game
        // counted, nothing held, and no results file unless a test gives one.
        gamePaused = false;
        gameRun = GameRun{};
        gameControls.forgetAll();
        resultsBook = ResultsBook{};
        resultsBook.writable = false;
        // As "Play" leaves things: state 1, the picture fading in, music on.
        gameState = kStatePlaying;
        pSystem->fade = 1;
        pSoundMusic->music->setIsPaused(false);
        sounds.clear();
    }
    void TearDown() override {
        delete pSystem;
        delete pSanta;
        delete pMap;
        delete pSnowflakeSystem;
        delete pShaderSystem;
        delete pPenguinSystem;
        delete pSoundMusic;
        pSystem = nullptr;
        pSanta = nullptr;
        pMap = nullptr;
        pSnowflakeSystem = nullptr;
        pShaderSystem = nullptr;
        pPenguinSystem = nullptr;
        pSoundMusic = nullptr;
        al_destroy_bitmap(target);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            updateGame();
        }
    }
    // Ticks until the state changes; returns how many it took.
    int ticksUntilStateChanges(int limit = 5000) {
        const int state = gameState;
        for (int i = 1; i <= limit; ++i) {
            updateGame();
            if (gameState != state) {
                return i;
            }
        }
        return -1;
    }
    std::vector<std::string> takeSounds() {
        std::vector<std::string> taken;
        taken.swap(sounds);
        return taken;
    }
    // Sea under the ground probe of Santa standing at his start with the
    // camera at (camX, 0).
    void seaUnderStart(float camX) {
        pMap->collisionMap[180 + 53 + 3][static_cast<int>(camX) + 500 + 18 + 14] = kColorWater;
    }
    _Penguin* addPenguin(float x, float y) {
        auto* penguin = new _Penguin(x, y, x + 352, y, 100, 0);
        pPenguinSystem->penguins.push_back(penguin);
        return penguin;
    }

    std::vector<std::string> sounds;
    RecordingEngine* recordingEngine = nullptr;
    ALLEGRO_BITMAP* target = nullptr;
};

}  // namespace rules_fixture
