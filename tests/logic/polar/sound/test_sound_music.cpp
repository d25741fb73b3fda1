/*
 * Checks the game's sound object by comparing the exact calls it makes on an audio engine with
 * expected lines. The SoundMusicTest cases put a recording engine over a silent one, so each call
 * lands in a journal and no device is needed. A test usually clears the journal, acts, and then
 * compares only the new entries. Two further cases look at the silent engine by itself and at the
 * default engine when no audio server can be reached; the latter counts a line in the log file.
 */
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio_engine.h"
#include "platform/game_log.h"
#include "sound/sound_music.h"

namespace {

using Lines = std::vector<std::string>;

// A sound object over a silent engine whose calls are written down.
struct Recorded {
    // Shared with the engine, so the entries stay readable after the sound object and its engine
    // are gone. The deletion test needs this to see "release engine".
    std::shared_ptr<AudioJournal> journal = std::make_shared<AudioJournal>();
    std::unique_ptr<_SoundMusic> sound;
    Recorded() {
        sound = std::make_unique<_SoundMusic>(
            createRecordingAudioEngine(createSilentAudioEngine(), journal));
    }
    // The calls made since the last look.
    Lines newCalls() {
        // Copies from the first unread entry to the end. The constructor journals three calls, so
        // a first look returns those three and the next look starts at index 3.
        Lines calls(journal->begin() + static_cast<std::ptrdiff_t>(seen), journal->end());
        seen = journal->size();
        return calls;
    }
    // How many journal entries have been handed out. It starts at 0, so the first look includes
    // what the constructor did.
    size_t seen = 0;
};

// Counts lines that match the whole text exactly. If the file cannot be opened, the first getline
// fails and the count is 0.
int countInLog(const std::string& line) {
    std::ifstream log("GameLog.txt");
    std::string text;
    int count = 0;
    while (std::getline(log, text)) {
        if (text == line) {
            ++count;
        }
    }
    return count;
}

TEST(SoundMusicTest, MusicIsLoadedLoopedAndPausedAtHalfVolume) {
    Recorded r;
    EXPECT_EQ(r.newCalls(),
              (Lines{"setSoundVolume 0.5", "play2D audio/xmas_93.mod looped=1 paused=1",
                     "setVolume audio/xmas_93.mod 0.5"}));
    ASSERT_NE(r.sound->music, nullptr);
    EXPECT_TRUE(r.sound->music->getIsPaused());
    EXPECT_EQ(r.sound->alarm, nullptr);
}

TEST(SoundMusicTest, EachEffectMakesItsCalls) {
    struct Case {
        const char* name;
        // A pointer to a member function, which lets one loop run methods that differ only in
        // name.
        void (_SoundMusic::*play)();
        Lines calls;
    };
    const Case cases[] = {
        {"success", &_SoundMusic::playSuccess, {"play2D audio/success.mp3 looped=0 paused=0"}},
        {"victory", &_SoundMusic::playVictory, {"play2D audio/victory.mp3 looped=0 paused=0"}},
        {"lose", &_SoundMusic::playLose, {"play2D audio/lose.mp3 looped=0 paused=0"}},
        {"dolphin",
         &_SoundMusic::playDolphinSpeak,
         {"play2D audio/dolphinspeak.mp3 looped=0 paused=1", "setVolume audio/dolphinspeak.mp3 0.5",
          "setIsPaused audio/dolphinspeak.mp3 0",
          // Released at once: nothing keeps it, and it still plays out.
          "drop audio/dolphinspeak.mp3"}},
        {"alarm",
         &_SoundMusic::startPenguinAlarm,
         {"play2D audio/peng.mp3 looped=1 paused=1", "setVolume audio/peng.mp3 0.5",
          "setIsPaused audio/peng.mp3 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so that an alarm started by one row cannot add stop calls to
        // another.
        Recorded r;
        // Discards the three calls of the constructor, leaving only those of the effect.
        r.newCalls();
        (r.sound.get()->*c.play)();
        EXPECT_EQ(r.newCalls(), c.calls);
        // No effect touches the music.
        EXPECT_TRUE(r.sound->music->getIsPaused());
    }
}

TEST(SoundMusicTest, StoppingTheAlarmSilencesAndReleasesItOnce) {
    Recorded r;
    r.sound->startPenguinAlarm();
    ASSERT_NE(r.sound->alarm, nullptr);
    EXPECT_FALSE(r.sound->alarm->getIsPaused());
    r.newCalls();

    r.sound->stopPenguinAlarm();
    // The pause has to come before the drop: dropping alone lets a sound play out, as the dolphin
    // row above shows, and the alarm is looped.
    EXPECT_EQ(r.newCalls(), (Lines{"setIsPaused audio/peng.mp3 1", "drop audio/peng.mp3"}));
    EXPECT_EQ(r.sound->alarm, nullptr);

    // Again, and without any alarm ever started (Escape outside a pan).
    r.sound->stopPenguinAlarm();
    EXPECT_EQ(r.newCalls(), Lines{});
    // A separate object covers the alarm pointer that was null from the start, not one reset by an
    // earlier stop.
    Recorded fresh;
    fresh.newCalls();
    fresh.sound->stopPenguinAlarm();
    EXPECT_EQ(fresh.newCalls(), Lines{});
}

TEST(SoundMusicTest, ASecondAlarmStopsTheOneItReplaces) {
    // Both penguin tests fire in one tick, or Escape left the first pan.
    Recorded r;
    r.sound->startPenguinAlarm();
    // Kept only to compare addresses. The second start drops this sound, so it must not be
    // dereferenced afterwards.
    AudioSound* first = r.sound->alarm;
    r.newCalls();
    r.sound->startPenguinAlarm();
    // The old alarm is stopped before the new one is created. If its handle were simply
    // overwritten, a looping sound would play on with nothing left to stop it.
    EXPECT_EQ(r.newCalls(),
              (Lines{"setIsPaused audio/peng.mp3 1", "drop audio/peng.mp3",
                     "play2D audio/peng.mp3 looped=1 paused=1", "setVolume audio/peng.mp3 0.5",
                     "setIsPaused audio/peng.mp3 0"}));
    ASSERT_NE(r.sound->alarm, nullptr);
    EXPECT_NE(r.sound->alarm, first);
    // One stop then silences everything.
    r.sound->stopPenguinAlarm();
    EXPECT_EQ(r.newCalls(), (Lines{"setIsPaused audio/peng.mp3 1", "drop audio/peng.mp3"}));
}

TEST(SoundMusicTest, TheRulesPauseResumeAndRewindTheMusicThroughItsHandle) {
    Recorded r;
    // The rules control the music directly through this handle, and their calls reach the same
    // journal as those of the sound object.
    AudioSound* music = r.sound->music;
    r.newCalls();
    // "Play" on the start screen, then Santa falls into the sea.
    music->setPlayPosition(0);
    music->setIsPaused(false);
    EXPECT_FALSE(music->getIsPaused());
    music->setIsPaused(true);
    r.sound->playLose();
    EXPECT_TRUE(music->getIsPaused());
    EXPECT_EQ(
        r.newCalls(),
        (Lines{"setPlayPosition audio/xmas_93.mod 0", "setIsPaused audio/xmas_93.mod 0",
               "setIsPaused audio/xmas_93.mod 1", "play2D audio/lose.mp3 looped=0 paused=0"}));
}

TEST(SoundMusicTest, DeletingReleasesTheAlarmTheMusicAndThenTheEngine) {
    Recorded r;
    // The music is playing when the object goes away, yet the expected list pauses only the alarm;
    // the music is just dropped.
    r.sound->music->setIsPaused(false);
    r.sound->startPenguinAlarm();
    r.newCalls();
    // Destroys the sound object while the journal lives on in r.
    r.sound.reset();
    EXPECT_EQ(r.newCalls(), (Lines{"setIsPaused audio/peng.mp3 1", "drop audio/peng.mp3",
                                   "drop audio/xmas_93.mod", "release engine"}));
}

TEST(SilentAudioEngineTest, HandsOutHandlesOnlyForSoundsStartedPaused) {
    std::unique_ptr<AudioEngine> engine = createSilentAudioEngine();
    // A sound started unpaused gives back null. A caller that wants to set the volume or stop it
    // later must start it paused and then unpause it, as the alarm does.
    EXPECT_EQ(engine->play2D("audio/lose.mp3", false, false), nullptr);
    AudioSound* held = engine->play2D("audio/peng.mp3", true, true);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->getIsPaused());
    held->setIsPaused(false);
    EXPECT_FALSE(held->getIsPaused());
    // The same path played twice gives two independent handles, so dropping one must leave the
    // other usable.
    AudioSound* other = engine->play2D("audio/peng.mp3", true, true);
    EXPECT_NE(other, held);
    held->drop();
    // Playing on after a drop frees the dropped one without touching others.
    engine->play2D("audio/lose.mp3", false, false);
    EXPECT_TRUE(other->getIsPaused());
}

TEST(AudioEngineTest, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    // Allegro has to be initialised before its system configuration is changed, and both must
    // happen before the sound object below opens audio.
    ASSERT_TRUE(al_init());
    // Only the PulseAudio driver, pointed at a server that is not there: no
    // device, whatever the machine has.
    al_set_config_value(al_get_system_config(), "audio", "driver", "pulseaudio");
    setenv("PULSE_SERVER", "unix:/nonexistent/polar-test/native", 1);
    const std::string line = "Log:  No audio device found, the game runs without sound";
    // The first line of a run starts the file afresh: make sure that is done.
    writeLog("Audio engine test starts", 0);
    // The line may already be in the log from other tests in this process, so the checks compare
    // with this count and not with 1.
    const int before = countInLog(line);
    {
        _SoundMusic sound;
        EXPECT_EQ(countInLog(line), before + 1);
        // Even without a device the music handle is not null, so the game can use it in the same
        // way with or without sound.
        ASSERT_NE(sound.music, nullptr);
        sound.music->setPlayPosition(0);
        sound.music->setIsPaused(false);
        EXPECT_FALSE(sound.music->getIsPaused());
        sound.startPenguinAlarm();
        // The second start takes the replacing path while the first alarm is still held.
        sound.startPenguinAlarm();
        sound.playDolphinSpeak();
        sound.playLose();
        sound.stopPenguinAlarm();
        EXPECT_EQ(sound.alarm, nullptr);
    }
    // Checked again after the block, when the effects and the destructor have run, to show that
    // none of them repeats the message.
    EXPECT_EQ(countInLog(line), before + 1);
    unsetenv("PULSE_SERVER");
}

}  // namespace
