#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "effects/snowflake_system.h"
#include "map/map.h"
#include "platform/present.h"
#include "records/storage.h"
#include "santa/santa.h"
#include "shell/game_events.h"
#include "shell/options_menu.h"
#include "shell/options_screen.h"
#include "shell/pause.h"
#include "shell/screen_art.h"
#include "shell/settings_store.h"
#include "shell/start_screen.h"
#include "shell/system.h"

// The start screen's menu, the pause menu and the options screen (its keys'
// rows and its pad's), each drawn with its longest texts in a window of the
// picture's size and in an 800 x 600 one, where the picture is scaled down
// between black bars. Read back from the window: every line shows where it
// belongs, inside the picture, tall enough to read, and nothing is cut off.

namespace {

// The window's back buffer after a frame was shown, rows from the top.
class WindowPixels {
public:
    WindowPixels()
        : width_(al_get_display_width(pSystem->display)),
          height_(al_get_display_height(pSystem->display)),
          rgba_(static_cast<size_t>(width_) * height_ * 4) {
        al_set_target_bitmap(al_get_backbuffer(pSystem->display));
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    }
    // Text's pixels: light (white or the highlight's yellow, smoothed when
    // scaled); the shadows are black and no snow falls in these tests.
    bool lit(int x, int y) const {
        const unsigned char* p = &rgba_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
        return p[0] > 150 && p[1] > 150;
    }
    bool black(int x, int y) const {
        const unsigned char* p = &rgba_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<unsigned char> rgba_;
};

// One line of text as the screen draws it: its top in the picture, its
// font, and the text itself (centred on x 640).
struct Line {
    float top;
    ALLEGRO_FONT* font;
    std::string text;
};

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{kWindowWidth, kWindowHeight}, {800, 600}};
// Text this tall in the window is readable; 24-pixel letters scaled to 800
// wide are 15 pixels.
constexpr int kLeastReadableHeight = 10;
// Room kept at the picture's sides.
constexpr int kSideMargin = 16;

class MenuScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openScreenWorld(); }
    static void TearDownTestSuite() {
        resize({kWindowWidth, kWindowHeight});
        presentRelease();
        closeScreenWorld();
    }
    void SetUp() override {
        // Snow is white like the text: none falls here.
        pSnowflakeSystem->flakes.clear();
        pSystem->fade = 0.0f;
        pSystem->countdown = 200;
    }

    static void resize(Size size) {
        if (al_get_display_width(pSystem->display) != size.width ||
            al_get_display_height(pSystem->display) != size.height) {
            ASSERT_TRUE(al_resize_display(pSystem->display, size.width, size.height));
        }
        al_acknowledge_resize(pSystem->display);
        presentFollowWindowSize(pSystem->display, kWindowWidth, kWindowHeight);
        // The software renderer takes the window's new size at a swap.
        al_set_target_bitmap(al_get_backbuffer(pSystem->display));
        al_flip_display();
    }

    // Draws the frame at each size and checks every line of it.
    static void checkLines(const std::function<void()>& draw, const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            SCOPED_TRACE(line.text);
            const int width = al_get_text_width(line.font, line.text.c_str());
            EXPECT_LE(width, kWindowWidth - 2 * kSideMargin) << "wider than the picture";
        }
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
            resize(size);
            ASSERT_EQ(al_get_display_width(pSystem->display), size.width);
            draw();
            const WindowPixels pixels;
            const PictureRect rect =
                presentFit(size.width, size.height, kWindowWidth, kWindowHeight);
            const float scale = static_cast<float>(rect.width) / kWindowWidth;
            // The bars are black.
            for (int y = 0; y < rect.y; y += 7) {
                EXPECT_TRUE(pixels.black(size.width / 2, y)) << "bar row " << y;
            }
            for (const Line& line : lines) {
                SCOPED_TRACE(line.text);
                const float textWidth =
                    static_cast<float>(al_get_text_width(line.font, line.text.c_str()));
                const int fontHeight = al_get_font_line_height(line.font);
                const int top = rect.y + static_cast<int>(line.top * scale);
                const int bottom = rect.y + static_cast<int>((line.top + fontHeight) * scale);
                // Where the text may stand: its own width, centred, and a
                // pixel of smoothing either side.
                const int left = rect.x + static_cast<int>((640 - textWidth / 2) * scale) - 2;
                const int right = rect.x + static_cast<int>((640 + textWidth / 2) * scale) + 2;
                int litInside = 0;
                int litOutside = 0;
                int firstRow = -1;
                int lastRow = -1;
                for (int y = top; y <= bottom && y < pixels.height(); ++y) {
                    for (int x = rect.x; x < rect.x + rect.width; ++x) {
                        if (!pixels.lit(x, y)) {
                            continue;
                        }
                        if (x >= left && x <= right) {
                            ++litInside;
                            firstRow = firstRow < 0 ? y : firstRow;
                            lastRow = y;
                        } else {
                            ++litOutside;
                        }
                    }
                }
                EXPECT_GT(litInside, static_cast<int>(line.text.size()) * 4 * scale)
                    << "the line does not show in its place";
                EXPECT_EQ(litOutside, 0) << "text beside the line's place";
                EXPECT_GE(lastRow - firstRow + 1, kLeastReadableHeight) << "too small to read";
                EXPECT_GE(left, rect.x) << "cut off on the left";
                EXPECT_LE(right, rect.x + rect.width) << "cut off on the right";
            }
        }
    }
};

TEST_F(MenuScreensTest, StartScreenMenuWithOptionsChosen) {
    menuSelection = kMenuOptions;
    checkLines(drawStartScreen, {{380, pSystem->font, "Play"},
                                 {430, pSystem->font, ">Options<"},
                                 {480, pSystem->font, "Exit"}});
    menuSelection = kMenuPlay;
}

TEST_F(MenuScreensTest, PauseMenuWithItsLongestEntryChosen) {
    pauseSelection = kPauseLeave;
    checkLines([] { drawSnowFrame(drawPause); },
               {{250, pSystem->font, "PAUSED"},
                {330, pSystem->font, "Continue"},
                {375, pSystem->font, "Options"},
                {420, pSystem->font, ">Leave to the start screen<"},
                {480, pSystem->fontSmall, "P or Pause: go on    Escape: start screen"}});
    pauseSelection = kPauseContinue;
}

// The two longest key names this game writes, for the longest key row.
std::vector<int> longestKeys() {
    std::vector<int> keys;
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
        if (keyName(key) != nullptr) {
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end(),
              [](int a, int b) { return std::strlen(keyName(a)) > std::strlen(keyName(b)); });
    return {keys[0], keys[1]};
}

// Every row as the screen writes it, the chosen one between its marks.
std::vector<Line> optionLines(const OptionsMenu& menu, const std::string& chosenText) {
    std::vector<Line> lines{{24, pSystem->font, "Options"}};
    for (int row = 0; row < kOptionRowCount; ++row) {
        const std::string text = row == menu.focus ? chosenText : optionsMenuRowText(menu, row);
        lines.push_back({84.0f + 29.0f * static_cast<float>(row), pSystem->fontSmall, text});
    }
    lines.push_back({612, pSystem->fontSmall, menu.note});
    lines.push_back({648, pSystem->fontSmall,
                     "Up, Down: choose    Left, Right: change    Space: select    Escape: back"});
    return lines;
}

TEST_F(MenuScreensTest, OptionsScreenKeysWithTheLongestNames) {
    OptionsMenu menu;
    const std::vector<int> keys = longestKeys();
    const int right = static_cast<int>(Action::kRight);
    menu.options.controls.keys.keys[right][0] = keys[0];
    menu.options.controls.keys.keys[right][1] = keys[1];
    menu.focus = static_cast<int>(OptionRow::kKeyRight);
    menu.place = 1;
    menu.note = std::string(keyName(keys[0])) + " is now right, no longer pause";
    const std::string chosen =
        std::string(">Right: ") + keyName(keys[0]) + ", [" + keyName(keys[1]) + "]<";
    checkLines([&menu] { drawOptionsScreen(menu); }, optionLines(menu, chosen));
}

TEST_F(MenuScreensTest, OptionsScreenPadWithItsLastButtons) {
    OptionsMenu menu;
    menu.options.controls.pad.fishButton = kPadButtonsMost - 1;
    menu.options.controls.pad.pauseButton = kPadButtonsMost - 2;
    menu.options.controls.pad.deadZonePercent = kDeadZoneMostPercent;
    menu.options.window.pauseOnFocusLoss = false;
    menu.focus = static_cast<int>(OptionRow::kPadFish);
    menu.note = "button 31 is now fish, pause is on button 32";
    const std::string chosen = ">" + optionsMenuRowText(menu, menu.focus) + "<";
    checkLines([&menu] { drawOptionsScreen(menu); }, optionLines(menu, chosen));
}

// The screen's own loop over the queue, fed keys and the mouse in a known
// order: a key awaited and cancelled, a key taken from another action, a
// click on a row and the wheel on another; everything is the run's at once
// and in settings.txt once the screen closes.
class OptionsLoopTest : public MenuScreensTest {
protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        resize({kWindowWidth, kWindowHeight});
        char pattern[] = "/tmp/polar_options_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        storageSetFolder(folder_);
        playerSettings = PlayerSettings{};
        gameControlsUse(playerSettings.controls);
        gamePaused = false;
        pSystem->running = true;
        al_init_user_event_source(&source_);
        al_register_event_source(pSystem->eventQueue, &source_);
    }
    void TearDown() override {
        al_unregister_event_source(pSystem->eventQueue, &source_);
        al_destroy_user_event_source(&source_);
        storageSetFolder(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    void emit(ALLEGRO_EVENT event) { ASSERT_TRUE(al_emit_user_event(&source_, &event, nullptr)); }
    void key(int keycode) {
        ALLEGRO_EVENT event{};
        event.type = ALLEGRO_EVENT_KEY_DOWN;
        event.keyboard.keycode = keycode;
        emit(event);
        event.type = ALLEGRO_EVENT_KEY_UP;
        emit(event);
    }
    // The middle of an option row, from the screen's layout.
    void mouse(int type, OptionRow row, int dz = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.mouse.x = 640;
        event.mouse.y = 84 + 29 * static_cast<int>(row) + 12;
        event.mouse.dz = dz;
        event.mouse.button = 1;
        emit(event);
    }
    std::string settingsText() const {
        std::ifstream in(folder_ + "/settings.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string folder_;
    ALLEGRO_EVENT_SOURCE source_{};
};

TEST_F(OptionsLoopTest, ChoicesTakeEffectAndAreWrittenWhenTheScreenCloses) {
    // Down to Left; a key awaited, then Escape: nothing changes.
    for (int i = 0; i < static_cast<int>(OptionRow::kKeyLeft); ++i) {
        key(ALLEGRO_KEY_DOWN);
    }
    key(ALLEGRO_KEY_SPACE);
    key(ALLEGRO_KEY_ESCAPE);
    // Again, and D, the right's letter: taken from right.
    key(ALLEGRO_KEY_ENTER);
    key(ALLEGRO_KEY_D);
    // The mouse: a click on the ghost's row, the wheel down on Music's.
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, OptionRow::kGhost);
    mouse(ALLEGRO_EVENT_MOUSE_AXES, OptionRow::kMusic, -1);
    key(ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(runOptionsScreen(), OptionsExit::kBack);
    EXPECT_TRUE(pSystem->running);

    const int left = static_cast<int>(Action::kLeft);
    const int right = static_cast<int>(Action::kRight);
    EXPECT_EQ(playerSettings.controls.keys.keys[left][0], ALLEGRO_KEY_D);
    EXPECT_EQ(playerSettings.controls.keys.keys[left][1], ALLEGRO_KEY_A);
    EXPECT_EQ(playerSettings.controls.keys.keys[right][0], ALLEGRO_KEY_RIGHT);
    EXPECT_EQ(playerSettings.controls.keys.keys[right][1], kNoKey);
    EXPECT_FALSE(playerSettings.ghost);
    EXPECT_EQ(playerSettings.volumes.musicPercent, 90);
    EXPECT_EQ(playerSettings.volumes.effectsPercent, 100);
    // The game's controls follow at once: D walks left now.
    std::vector<ControlCommand> commands;
    ALLEGRO_EVENT d{};
    d.type = ALLEGRO_EVENT_KEY_DOWN;
    d.keyboard.keycode = ALLEGRO_KEY_D;
    commands = controlCommandsOf(d);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].key, ALLEGRO_KEY_LEFT);

    const std::string text = settingsText();
    for (const char* line :
         {"key_left=D,A\n", "key_right=Right\n", "ghost=0\n", "music=90\n", "effects=100\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
    }
    gameControlsUse(ControlSettings{});
}
}  // namespace
