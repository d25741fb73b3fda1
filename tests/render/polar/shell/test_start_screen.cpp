#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effects/snowflake_system.h"
#include "map/map.h"
#include "platform/audio_engine.h"
#include "platform/present.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/level_select_screen.h"
#include "shell/screen_art.h"
#include "shell/start_screen.h"
#include "shell/system.h"
#include "sound/sound_music.h"

// The start screen's own loop, run for real on a window under Xvfb. The tick
// timer is taken off the queue: the test is the clock, and every tick, key
// and close request comes from a user event source in a known order.

namespace {

const char* const kMusicFile = "audio/xmas_93.mod";

// One step of what the player and the clock do, in queue order.
struct Step {
    ALLEGRO_EVENT_TYPE type;
    int keycode;  // key events only
    int count;    // how many times in a row
};

Step ticks(int n) {
    return {ALLEGRO_EVENT_TIMER, 0, n};
}
Step key(int keycode) {
    return {ALLEGRO_EVENT_KEY_DOWN, keycode, 1};
}
Step closeWindow() {
    return {ALLEGRO_EVENT_DISPLAY_CLOSE, 0, 1};
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kHighlight{255, 250, 100};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};

// The window's back buffer after the frame was shown. The swap under Xvfb's
// software renderer copies the back buffer out and keeps it; the test clears
// it to magenta first, so a frame that was never drawn cannot pass as one.
class Screenshot {
public:
    Screenshot() : pixels_(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4) {
        ALLEGRO_BITMAP* window = al_get_backbuffer(pSystem->display);
        const ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(window, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        if (region == nullptr) {
            ADD_FAILURE() << "cannot read the window back";
            return;
        }
        const auto* data = static_cast<const unsigned char*>(region->data);
        for (int y = 0; y < kWindowHeight; ++y) {
            std::memcpy(&pixels_[static_cast<size_t>(y) * kWindowWidth * 4],
                        data + static_cast<ptrdiff_t>(y) * region->pitch,
                        static_cast<size_t>(kWindowWidth) * 4);
        }
        al_unlock_bitmap(window);
    }
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWindowWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Pixels of one exact colour in the rows top..bottom across the window.
    int count(Rgb colour, int top, int bottom) const {
        return countIn(colour, 0, top, kWindowWidth - 1, bottom);
    }
    // The same within the columns left..right.
    int countIn(Rgb colour, int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                n += at(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    // The brightest green in the rows top..bottom.
    int brightest(int top, int bottom) const {
        int best = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < kWindowWidth; ++x) {
                best = std::max(best, at(x, y).g);
            }
        }
        return best;
    }

private:
    std::vector<unsigned char> pixels_;
};

// The menu rows: each entry is 30-pixel text at its y, with its shadow below.
constexpr int kPlayTop = 378;
constexpr int kPlayBottom = 418;
constexpr int kOptionsTop = 428;
constexpr int kOptionsBottom = 468;
constexpr int kExitTop = 478;
constexpr int kExitBottom = 518;

class StartScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openScreenWorld();
        journal = std::make_shared<AudioJournal>();
        pSoundMusic =
            new _SoundMusic(createRecordingAudioEngine(createSilentAudioEngine(), journal));
        al_init_user_event_source(&source);
        al_register_event_source(pSystem->eventQueue, &source);
        al_set_target_backbuffer(pSystem->display);
    }
    static void TearDownTestSuite() {
        al_unregister_event_source(pSystem->eventQueue, &source);
        al_destroy_user_event_source(&source);
        al_stop_timer(pSystem->timer);
        closeScreenWorld();
        delete pSoundMusic;
        pSoundMusic = nullptr;
    }

    // A player who has just lost a game: the start screen is up, the music
    // paused midway, the counters spent and the second dolphin sought.
    void SetUp() override {
        al_flush_event_queue(pSystem->eventQueue);
        gameState = kStateStartScreen;
        menuSelection = kMenuPlay;
        pSystem->running = true;
        pSystem->fade = 0.7f;
        pSystem->countdown = 55;
        pSanta->setFish(0);
        pSanta->setLives(1);
        pSanta->dolphinIndex = 1;
        pSoundMusic->music->setIsPaused(true);
        journal->clear();
        // The built-in level alone, never won.
        campaign = Campaign{};
        campaign.levels = {{kBuiltInLevelFile, kBuiltInLevelName}};
        resultsBook = ResultsBook{};
        levelChosen = 1;
    }

    static void push(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            for (int i = 0; i < step.count; ++i) {
                ALLEGRO_EVENT event;
                std::memset(&event, 0, sizeof event);
                event.type = step.type;
                if (step.type == ALLEGRO_EVENT_KEY_DOWN) {
                    event.keyboard.keycode = step.keycode;
                }
                ASSERT_TRUE(al_emit_user_event(&source, &event, nullptr));
            }
        }
    }

    // Queues the steps, then runs the start screen until it returns.
    static int run(const std::vector<Step>& steps) {
        push(steps);
        const int result = runStartScreen();
        al_stop_timer(pSystem->timer);
        return result;
    }

    // Queues the steps and lets the screen draw the frame that is due once
    // they are used up; the window is closed only after that.
    static int runAndDraw(const std::vector<Step>& steps) {
        al_set_target_backbuffer(pSystem->display);
        al_clear_to_color(al_map_rgb(kMagenta.r, kMagenta.g, kMagenta.b));
        push(steps);
        std::thread closer([] {
            while (!al_is_event_queue_empty(pSystem->eventQueue)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // The loop takes the last tick and draws within microseconds;
            // this leaves it ample time even on a busy machine.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            push({closeWindow()});
        });
        const int result = runStartScreen();
        closer.join();
        al_stop_timer(pSystem->timer);
        return result;
    }

    static std::shared_ptr<AudioJournal> journal;
    static ALLEGRO_EVENT_SOURCE source;
};

std::shared_ptr<AudioJournal> StartScreenTest::journal;
ALLEGRO_EVENT_SOURCE StartScreenTest::source;

// The fade-in takes 200 ticks; the menu then stays as it is.
TEST_F(StartScreenTest, FadeInOpensTheMenuOnTheTwoHundredthTick) {
    struct Case {
        int ticks;
        bool fading;  // still fading in, menu not yet shown
        float fade;
        int countdown;
    };
    const Case cases[] = {
        // ticks  fading  fade    countdown
        {0, true, 1.0f, 0},     {1, true, 0.995f, 0},    {100, true, 0.5f, 0},
        {199, true, 0.005f, 0}, {200, false, 0.0f, 200}, {450, false, 0.0f, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        SetUp();
        EXPECT_EQ(run({ticks(c.ticks), closeWindow()}), -1);
        EXPECT_EQ(pSystem->countdown, c.countdown);
        if (c.fading) {
            EXPECT_GT(pSystem->fade, 0.0f);
            EXPECT_NEAR(pSystem->fade, c.fade, 1e-4);
        } else {
            EXPECT_EQ(pSystem->fade, 0.0f);
        }
        // Entering the screen starts the search for the first dolphin again.
        EXPECT_EQ(pSanta->dolphinIndex, 0);
        EXPECT_FALSE(pSystem->running);
        EXPECT_EQ(gameState, kStateStartScreen);
    }
}

// What the keys do, in either phase. A run that does not choose is ended
// by closing the window.
TEST_F(StartScreenTest, KeysMoveTheSelectionAndSpaceActsOnIt) {
    struct Case {
        const char* what;
        int selectionBefore;
        std::vector<Step> steps;
        int result;
        int selection;
    };
    const Case cases[] = {
        {"space at once", kMenuPlay, {key(ALLEGRO_KEY_SPACE)}, 0, kMenuPlay},
        {"space during the fade", kMenuPlay, {ticks(100), key(ALLEGRO_KEY_SPACE)}, 0, kMenuPlay},
        {"space on the menu", kMenuPlay, {ticks(200), key(ALLEGRO_KEY_SPACE)}, 0, kMenuPlay},
        {"down twice then space",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"down twice during the fade then space",
         kMenuPlay,
         {ticks(10), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"down thrice stays on exit",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_DOWN),
          key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"options then back then exit",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_SPACE), key(ALLEGRO_KEY_ESCAPE),
          key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"enter chooses as space does",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_ENTER)},
         0,
         kMenuPlay},
        {"up on play stays on play",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_UP), key(ALLEGRO_KEY_SPACE)},
         0,
         kMenuPlay},
        {"down then up",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_UP), key(ALLEGRO_KEY_SPACE)},
         0,
         kMenuPlay},
        {"exit kept from the last visit",
         kMenuExit,
         {ticks(200), key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"escape on the menu does nothing",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_ESCAPE), key(ALLEGRO_KEY_SPACE)},
         0,
         kMenuPlay},
        {"escape during the fade does nothing",
         kMenuExit,
         {ticks(5), key(ALLEGRO_KEY_ESCAPE), key(ALLEGRO_KEY_SPACE)},
         -1,
         kMenuExit},
        {"other keys do nothing",
         kMenuPlay,
         {ticks(200), key(ALLEGRO_KEY_LEFT), key(ALLEGRO_KEY_Q), key(ALLEGRO_KEY_SPACE)},
         0,
         kMenuPlay},
        {"close during the fade", kMenuPlay, {ticks(20), closeWindow()}, -1, kMenuPlay},
        {"close on the menu", kMenuExit, {ticks(300), closeWindow()}, -1, kMenuExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        menuSelection = c.selectionBefore;
        // Whatever follows a choice must not be read by the start screen.
        std::vector<Step> steps = c.steps;
        if (c.result == 0) {
            // Play leads to the level select; Space there plays its level.
            steps.push_back(key(ALLEGRO_KEY_SPACE));
        }
        steps.push_back(ticks(3));
        EXPECT_EQ(run(steps), c.result);
        EXPECT_EQ(menuSelection, c.selection);
        if (c.result == 0) {
            // Play: a fresh game that fades in with the music from the top.
            EXPECT_EQ(gameState, kStatePlaying);
            EXPECT_TRUE(pSystem->running);
            EXPECT_EQ(pSystem->fade, 1.0f);
            EXPECT_EQ(pSanta->fish, 3);
            EXPECT_EQ(pSanta->lives, 3);
            EXPECT_STREQ(pSanta->fishText, "x3");
            EXPECT_STREQ(pSanta->livesText, "x3");
            EXPECT_FALSE(pSoundMusic->music->getIsPaused());
            const AudioJournal expected = {std::string("setPlayPosition ") + kMusicFile + " 0",
                                           std::string("setIsPaused ") + kMusicFile + " 0"};
            EXPECT_EQ(*journal, expected);
        } else {
            // Exit or close: nothing of the game changes, the music stays paused.
            EXPECT_EQ(gameState, kStateStartScreen);
            EXPECT_FALSE(pSystem->running);
            EXPECT_EQ(pSanta->fish, 0);
            EXPECT_EQ(pSanta->lives, 1);
            EXPECT_TRUE(pSoundMusic->music->getIsPaused());
            EXPECT_TRUE(journal->empty());
        }
        EXPECT_EQ(pSanta->dolphinIndex, 0);
        EXPECT_EQ(gameRun.level, 1);
        // The ticks after the choice are left for the main loop.
        EXPECT_FALSE(al_is_event_queue_empty(pSystem->eventQueue));
    }
}

// The frame drawn once the fade-in is over: the title on black and the
// chosen entry in yellow between arrows, the other in white.
TEST_F(StartScreenTest, MenuHighlightsTheSelectedEntry) {
    struct Case {
        std::vector<Step> steps;
        bool playHighlighted;
    };
    const Case cases[] = {
        {{ticks(200)}, true},
        {{ticks(200), key(ALLEGRO_KEY_DOWN), key(ALLEGRO_KEY_DOWN)}, false},
        {{key(ALLEGRO_KEY_DOWN), ticks(230), key(ALLEGRO_KEY_UP)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playHighlighted ? "play" : "exit");
        SetUp();
        EXPECT_EQ(runAndDraw(c.steps), -1);
        ASSERT_FALSE(pSystem->redraw) << "no frame was drawn before the window closed";
        const Screenshot shot;
        EXPECT_EQ(shot.count(kMagenta, 0, kWindowHeight - 1), 0);
        EXPECT_EQ(shot.count(kMagenta, 0, kWindowHeight - 1), 0);
        const int playYellow = shot.count(kHighlight, kPlayTop, kPlayBottom);
        const int exitYellow = shot.count(kHighlight, kExitTop, kExitBottom);
        const int playWhite = shot.count(kWhite, kPlayTop, kPlayBottom);
        const int exitWhite = shot.count(kWhite, kExitTop, kExitBottom);
        EXPECT_EQ(shot.count(kHighlight, kOptionsTop, kOptionsBottom), 0);
        EXPECT_GT(shot.count(kWhite, kOptionsTop, kOptionsBottom), 100);
        if (c.playHighlighted) {
            EXPECT_GT(playYellow, 100);
            EXPECT_EQ(exitYellow, 0);
            EXPECT_GT(exitWhite, 100);
        } else {
            EXPECT_EQ(playYellow, 0);
            EXPECT_GT(exitYellow, 100);
            EXPECT_GT(playWhite, 100);
        }
        // No highlight outside the menu rows (the title has its own yellows,
        // but not this one).
        EXPECT_EQ(shot.count(kHighlight, 0, kPlayTop - 1) +
                      shot.count(kHighlight, kExitBottom + 1, kWindowHeight - 1),
                  0);
        // Black around everything, snow aside.
        EXPECT_GT(shot.count({0, 0, 0}, 0, kWindowHeight - 1), kWindowWidth * kWindowHeight / 2);
    }
}

// The title is drawn at (133, 175) unchanged once the fade is over.
TEST_F(StartScreenTest, TitleStandsAtItsPlace) {
    EXPECT_EQ(runAndDraw({ticks(200)}), -1);
    ASSERT_FALSE(pSystem->redraw);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kMagenta, 0, kWindowHeight - 1), 0);
    ALLEGRO_BITMAP* title = pSystem->imgTitle;
    al_lock_bitmap(title, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < al_get_bitmap_height(title); ++y) {
        for (int x = 0; x < al_get_bitmap_width(title); ++x) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(title, x, y), &r, &g, &b, &a);
            if (a < 255) {
                continue;
            }
            ++opaque;
            same += shot.at(133 + x, 175 + y) == Rgb{r, g, b} ? 1 : 0;
        }
    }
    al_unlock_bitmap(title);
    ASSERT_GT(opaque, 10000);
    // A few flakes fall over it.
    EXPECT_GT(same, opaque * 95 / 100);
}

// During the fade-in the entries are plain and darkened with the picture:
// halfway through, white text shows at half brightness.
TEST_F(StartScreenTest, MenuDarkensWithTheFadeAndShowsNoSelection) {
    EXPECT_EQ(runAndDraw({ticks(100)}), -1);
    ASSERT_FALSE(pSystem->redraw);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kMagenta, 0, kWindowHeight - 1), 0);
    EXPECT_EQ(shot.count(kHighlight, 0, kWindowHeight - 1), 0);
    EXPECT_EQ(shot.count(kWhite, 0, kWindowHeight - 1), 0);
    EXPECT_NEAR(shot.brightest(kPlayTop, kPlayBottom), 128, 2);
    EXPECT_NEAR(shot.brightest(kExitTop, kExitBottom), 128, 2);
}

// The level select, drawn over the start screen's look: the title, then a
// row a level, the chosen one in the menu's yellow behind ">", locked ones
// in grey, each won one's best in pale blue on the right. The list is the
// shipped campaign's.
class LevelSelectTest : public StartScreenTest {
protected:
    void SetUp() override {
        StartScreenTest::SetUp();
        campaign = campaignLoad(std::string(TEST_DATA_DIR) + "/" + kCampaignFileName);
        ASSERT_TRUE(campaign.warnings.empty());
        ASSERT_EQ(levelCount(), kShippedLevels);
        levelChosen = 0;  // as read at start-up: the next level to play
    }
    static constexpr int kShippedLevels = 5;
    static int levelCount() { return static_cast<int>(campaign.levels.size()); }
    // Row `level`'s name and status columns (the rows stand 36 pixels apart
    // from y 390, names from x 300, statuses ending at x 980).
    static int nameCount(const Screenshot& shot, Rgb colour, int level) {
        const int top = 390 + 36 * (level - 1);
        return shot.countIn(colour, 240, top, 700, top + 33);
    }
    static int statusCount(const Screenshot& shot, Rgb colour, int level) {
        const int top = 390 + 36 * (level - 1);
        return shot.countIn(colour, 760, top, 1000, top + 33);
    }
};

constexpr Rgb kBestBlue{200, 220, 255};
constexpr Rgb kLockedGrey{110, 120, 140};

TEST_F(LevelSelectTest, RowsShowWhatIsOpenWonAndChosen) {
    struct Case {
        const char* what;
        int won;  // levels won, from the first
    };
    const Case cases[] = {{"nothing won", 0}, {"the first won", 1}, {"all won", kShippedLevels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int level = 1; level <= c.won; ++level) {
            resultsBook.bestWon[level] = 600 * level;
        }
        EXPECT_EQ(runAndDraw({ticks(200), key(ALLEGRO_KEY_SPACE), ticks(2)}), -1);
        ASSERT_FALSE(pSystem->redraw) << "no frame was drawn before the window closed";
        const Screenshot shot;
        EXPECT_EQ(shot.count(kMagenta, 0, kWindowHeight - 1), 0);
        const int chosen = c.won < kShippedLevels ? c.won + 1 : kShippedLevels;
        EXPECT_EQ(levelChosen, chosen);
        // The start screen's menu is gone.
        EXPECT_EQ(shot.count(kHighlight, kPlayTop, kPlayTop + 5), 0);
        for (int level = 1; level <= kShippedLevels; ++level) {
            SCOPED_TRACE(level);
            const bool open = level <= c.won + 1;
            const bool won = level <= c.won;
            if (level == chosen) {
                EXPECT_GT(nameCount(shot, kHighlight, level), 100);
            } else {
                EXPECT_EQ(nameCount(shot, kHighlight, level), 0);
                EXPECT_GT(nameCount(shot, open ? kWhite : kLockedGrey, level), 100);
                // (Falling snow is white too: a locked row's white is not counted.)
                if (open) {
                    EXPECT_EQ(nameCount(shot, kLockedGrey, level), 0);
                }
            }
            EXPECT_EQ(statusCount(shot, kBestBlue, level) > 50, won);
            EXPECT_EQ(statusCount(shot, kLockedGrey, level) > 50, !won);
        }
        // The title stays where the start screen has it.
        EXPECT_GT(shot.count({0, 0, 0}, 0, 170), kWindowWidth * 160);
    }
}

// Down moves the yellow row; Escape goes back to the menu, which is drawn
// again with "Play" chosen and the list's cursor kept.
TEST_F(LevelSelectTest, DownMovesTheChoiceAndEscapeGoesBack) {
    resultsBook.bestWon[1] = 600;
    EXPECT_EQ(runAndDraw({ticks(200), key(ALLEGRO_KEY_SPACE), key(ALLEGRO_KEY_DOWN), ticks(2)}),
              -1);
    {
        const Screenshot shot;
        EXPECT_GT(nameCount(shot, kHighlight, 3), 100);
        EXPECT_EQ(nameCount(shot, kHighlight, 2), 0);
        EXPECT_EQ(levelChosen, 3);
    }
    SetUp();
    resultsBook.bestWon[1] = 600;
    EXPECT_EQ(runAndDraw({ticks(200), key(ALLEGRO_KEY_SPACE), key(ALLEGRO_KEY_UP),
                          key(ALLEGRO_KEY_ESCAPE), ticks(2)}),
              -1);
    const Screenshot shot;
    EXPECT_GT(shot.count(kHighlight, kPlayTop, kPlayBottom), 100);
    EXPECT_GT(shot.count(kWhite, kExitTop, kExitBottom), 100);
    EXPECT_EQ(levelChosen, 1);
    EXPECT_EQ(gameState, kStateStartScreen);
}

// The keys' line at the foot of the list offers B to watch the best run only
// on a won level's row: the longer line reaches further to the left.
TEST_F(LevelSelectTest, AWonLevelsRowOffersItsBestRun) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool offered;
    };
    const Case cases[] = {
        {"on the next level, not won", {ticks(200), key(ALLEGRO_KEY_SPACE), ticks(2)}, false},
        {"on the won first level",
         {ticks(200), key(ALLEGRO_KEY_SPACE), key(ALLEGRO_KEY_UP), ticks(2)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        resultsBook.bestWon[1] = 600;
        EXPECT_EQ(runAndDraw(c.steps), -1);
        const Screenshot shot;
        // The line's band; the short line starts right of x 440.
        const int farLeft = shot.countIn(kLockedGrey, 250, 670, 420, 700);
        const int middle = shot.countIn(kLockedGrey, 560, 670, 720, 700);
        EXPECT_GT(middle, 20) << "no keys' line";
        EXPECT_EQ(farLeft > 20, c.offered) << farLeft << " grey pixels far left";
    }
}

// After a won level the list comes before the menu, the next level chosen;
// Space plays it.
TEST_F(LevelSelectTest, AWonLevelLeadsBackToTheListOnTheNext) {
    resultsBook.bestWon[1] = 600;
    levelSelectAfterWonGame(1);
    EXPECT_EQ(runAndDraw({ticks(2)}), -1);
    {
        const Screenshot shot;
        EXPECT_GT(nameCount(shot, kHighlight, 2), 100);
        EXPECT_EQ(shot.count(kHighlight, kPlayTop, kPlayTop + 5), 0);
    }
    // Once only: the next visit starts on the menu.
    EXPECT_FALSE(levelSelectDue());
}

}  // namespace
