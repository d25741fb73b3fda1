/*
 * Draws each screen of the game once per language and checks the texts it reports. The suite
 * builds the game's global objects and one memory picture, shared by the tests of all languages. A
 * test first switches the catalogue, then runs the list of draw functions one by one, while an
 * observer collects the texts, lines and places each one used. Only after a screen has finished
 * are its texts checked: by place and wrapping, by the font's glyphs and metrics, then by
 * redrawing each text alone and finding its lit pixels. The draw functions set global game state,
 * so what one leaves behind is still there for the next.
 */
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effects/snowflake_system.h"
#include "lang/language.h"
#include "lang/translate.h"
#include "platform/present.h"
#include "records/results_file.h"
#include "replay/replay_watch.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/hud.h"
#include "shell/level_select.h"
#include "shell/level_select_screen.h"
#include "shell/options_menu.h"
#include "shell/options_screen.h"
#include "shell/pause.h"
#include "shell/settings_store.h"
#include "shell/sound_control.h"
#include "shell/start_screen.h"
#include "shell/system.h"

// Every screen of polar in every shipped language, drawn for real with the
// game's font: each text lies inside its place and the window, by the
// font's own measure and by the pixels it lights, and each of its letters is
// one the font has (no empty box). The messages include every language's
// longest.

namespace fs = std::filesystem;

namespace {

// Each name serves three ways: as the language asked for, as the answer expected back from the
// catalogue lookup, and as the ending of the test's name.
const char* const kLanguages[] = {"en", "de", "fr", "es", "ru", "pt_BR"};

// Paths are relative to the working directory, so this must come before anything loads the art.
// The copies overwrite, since copy_file would otherwise throw on files left by an earlier run; a
// missing source throws as well.
void provideArt() {
    fs::create_directories("gfx");
    const fs::path data = fs::path(TEST_DATA_DIR) / "gfx";
    // The shipped font itself (DejaVu Sans Mono, copied in by the build):
    // its letters are what is checked.
    fs::copy_file(data / "manaspc.ttf", kFontFile, fs::copy_options::overwrite_existing);
    // The options screen draws over the falling snow.
    fs::copy_file(data / "snowflake.png", "gfx/snowflake.png",
                  fs::copy_options::overwrite_existing);
}

struct Screen {
    // Goes into failure messages only and need not be unique: four entries are called "start
    // screen", and the text quoted beside the name tells them apart.
    const char* name;
    // Sets the game state and then draws, both at the moment of the call, so the language chosen
    // by then is the one drawn.
    std::function<void()> draw;
};

// A decoded UTF-8 text's code points.
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> points;
    ALLEGRO_USTR_INFO info;
    // This refers to the string's own bytes without copying them, so nothing has to be freed, but
    // text and info must outlive the loop.
    const ALLEGRO_USTR* ustr = al_ref_cstr(&info, text.c_str());
    int position = 0;
    int c;
    // The call moves position past the letter it returns. A negative value ends the loop: -1 at
    // the end of the text, -2 at a malformed byte sequence.
    while ((c = al_ustr_get_next(ustr, &position)) >= 0) {
        points.push_back(c);
    }
    return points;
}

bool fontHas(ALLEGRO_FONT* font, int codePoint) {
    // Asked with room for none, the library still returns how many ranges the font has, which
    // gives the size for the second call.
    const int count = al_get_font_ranges(font, 0, nullptr);
    std::vector<int> ranges(static_cast<size_t>(count) * 2);
    al_get_font_ranges(font, count, ranges.data());
    for (int i = 0; i < count; ++i) {
        // Ranges lie in pairs, first and last code point, both included. With the pairs 32-126 and
        // 160-255, code point 200 is found in the second, while 127 falls between them and is
        // missing.
        if (codePoint >= ranges[static_cast<size_t>(i) * 2] &&
            codePoint <= ranges[static_cast<size_t>(i) * 2 + 1]) {
            return true;
        }
    }
    return false;
}

struct Box {
    // Starts inside out, so the first lit pixel sets all four sides through min and max: a single
    // one at (5, 7) gives 5, 7, 5, 7. Right and bottom are the last lit pixels themselves, not one
    // past them.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// The box of every lit pixel of the picture.
Box litBox(ALLEGRO_BITMAP* picture) {
    Box box;
    // Locking in this format gives the bytes as red, green, blue, alpha whatever the bitmap's own
    // format is. The picture must be at least as large as the window, as the loops run over the
    // window's size.
    const ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    static const std::vector<unsigned char> blackRow(static_cast<size_t>(kWindowWidth) * 4, 0);
    for (int y = 0; y < kWindowHeight; ++y) {
        // Rows are found through pitch, which can be wider than the pixels need and can be
        // negative, hence the signed arithmetic.
        const auto* row = static_cast<const unsigned char*>(region->data) +
                          static_cast<ptrdiff_t>(y) * region->pitch;
        // Most rows are black: compared whole, then looked into only if not.
        if (std::memcmp(row, blackRow.data(), blackRow.size()) == 0) {
            continue;
        }
        for (int x = 0; x < kWindowWidth; ++x) {
            const unsigned char* p = row + x * 4;
            // Alpha is left out, because opaque black is background here; even the faintest colour
            // counts as lit.
            if (p[0] > 0 || p[1] > 0 || p[2] > 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    al_unlock_bitmap(picture);
    return box;
}

class TextsFitTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        provideArt();
        pSystem = new _System();
        pSystem->init();
        pSanta = new _Santa();
        pSnowflakeSystem = new _SnowflakeSystem();
        // Needs the display, so it comes after init.
        windowDC = presentTakeWindow(pSystem->display);
        // Each text is drawn again alone into a picture in memory, drawn by
        // the library's own rasteriser, which no window state can switch off.
        const int flags = al_get_new_bitmap_flags();
        // The new-bitmap flags are global to the thread, so the old ones are put back after this
        // one picture; otherwise later bitmaps would become memory bitmaps too.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        picture = al_create_bitmap(kWindowWidth, kWindowHeight);
        al_set_new_bitmap_flags(flags);
    }
    static void TearDownTestSuite() {
        // The observer holds a reference to a test's local vector, so it must not outlive the
        // test, even if a draw threw before clearing it.
        textDrawnObserver = nullptr;
        al_destroy_bitmap(picture);
        delete pSanta;
        pSanta = nullptr;
        delete pSnowflakeSystem;
        pSnowflakeSystem = nullptr;
        windowDC = nullptr;
        // Made first and deleted last, after the window handle taken from its display has been
        // dropped.
        delete pSystem;
        pSystem = nullptr;
        // Asks for no language at all, so that the last one tested is not left in use for other
        // suites in the same program.
        lang::useLanguages(kPolarDomain, {}, {});
    }

    static constexpr const char* kPolarDomain = "polar";
    static ALLEGRO_BITMAP* picture;

    // What every screen draws, with the game in the state it is drawn in.
    static std::vector<Screen> screens() {
        std::vector<Screen> all;
        for (int selection : {kMenuPlay, kMenuExit}) {
            for (bool fadingIn : {true, false}) {
                // Loop values are captured by copy, since the loops are long over when the
                // function runs. The two selections and two fade states make four screens.
                all.push_back({"start screen", [selection, fadingIn] {
                                   menuSelection = selection;
                                   pSystem->fade = fadingIn ? 0.5f : 0.0f;
                                   pSystem->countdown = fadingIn ? 0 : 200;
                                   drawStartMenu();
                               }});
            }
        }
        all.push_back({"best time on the start screen", [] {
                           resultsBook = ResultsBook{};
                           resultsBook.lastLevel = 1;
                           // Times are in tenths of a second: 36125 is 3612.5 seconds, or 1 hour,
                           // 0 minutes and 12.5 seconds. The index is the level, the same as
                           // lastLevel above.
                           resultsBook.bestWon[1] = 36125;  // an hour and a bit
                           drawBestOnStartScreen();
                       }});
        all.push_back({"level select", [] {
                           // The shipped campaign's names, its first level
                           // won, the second open, the rest locked.
                           const Campaign shipped = campaignLoad(
                               (fs::path(TEST_DATA_DIR) / "levels" / "campaign.tsv").string());
                           // Three levels are the least that can show a won, an open and a locked
                           // row together.
                           EXPECT_GE(shipped.levels.size(), 3u);
                           ResultsBook book;
                           book.bestWon[1] = 1234;
                           drawLevelSelectRows(levelSelectMake(shipped, book, 2));
                       }});
        all.push_back({"HUD", [] {
                           gameState = kStatePlaying;
                           pSanta->setLives(3);
                           pSanta->setFish(3);
                           drawHud();
                       }});
        for (int state : {5, 6, 8, 11, 12, 13, 15}) {
            all.push_back({"message", [state] {
                               gameState = state;
                               gameRun.lastTenths = 6543;
                               gameRun.lastWasBest = true;
                               resultsBook = ResultsBook{};
                               // The best time equals the last run's, in keeping with lastWasBest.
                               // 6543 tenths are 10 minutes and 54.3 seconds. The level is
                               // whatever gameRun holds, so the entry is written for that one.
                               resultsBook.bestWon[gameRun.level] = 6543;
                               drawMessages();
                           }});
        }
        // The thanks beside Santa, also where he stands at the window's edges.
        for (float x : {10.0f, 600.0f, 1230.0f}) {
            for (int dolphin : {0, 1}) {
                all.push_back({"thanks", [x, dolphin] {
                                   gameState = kStateDolphinThanks;
                                   pSanta->x = x;
                                   pSanta->y = 600;
                                   pSanta->dolphinIndex = dolphin;
                                   drawMessages();
                               }});
            }
        }
        for (int entry = 0; entry < kPauseEntries; ++entry) {
            all.push_back({"pause", [entry] {
                               pauseSelection = entry;
                               drawPause();
                           }});
        }
        // The options screen with each row chosen in turn, and its notes:
        // waiting for a key, and a pad button that moves the other's.
        for (int row = 0; row < kOptionRowCount; ++row) {
            all.push_back({"options", [row] {
                               // A new menu for each row keeps one row's state out of the next;
                               // the focus is set directly, with no input needed.
                               OptionsMenu menu;
                               menu.focus = row;
                               drawOptionsScreen(menu);
                           }});
        }
        all.push_back({"options' key note", [] {
                           OptionsMenu menu;
                           menu.focus = static_cast<int>(OptionRow::kKeyRight);
                           optionsMenuTake(&menu, {OptionsInput::Kind::kEnter}, false);
                           drawOptionsScreen(menu);
                       }});
        all.push_back({"options' pad note", [] {
                           OptionsMenu menu;
                           menu.focus = static_cast<int>(OptionRow::kPadPause);
                           optionsMenuTake(&menu, {OptionsInput::Kind::kEnter}, false);
                           // The first input opens the pause row, the second offers it the button
                           // that fish already has. Reading that button from the menu's own
                           // options, not from a fixed number, keeps the clash if the default
                           // changes.
                           optionsMenuTake(&menu,
                                           {OptionsInput::Kind::kPadButton,
                                            menu.options.controls.pad.fishButton},
                                           false);
                           drawOptionsScreen(menu);
                       }});
        // -1 stands for muted, with both volumes at 100. The other two are unmuted: 100 gives
        // equal volumes, 40 gives music 100 and effects 40.
        for (int effects : {-1, 100, 40}) {
            all.push_back({"sound note", [effects] {
                               playerSettings.volumes.muted = effects < 0;
                               playerSettings.volumes.musicPercent = 100;
                               playerSettings.volumes.effectsPercent = effects < 0 ? 100 : effects;
                               soundNoteTicks = 10;
                               drawSoundNote();
                           }});
        }
        for (int key : {ALLEGRO_KEY_1, ALLEGRO_KEY_4}) {
            all.push_back({"replay note", [key] {
                               // A key press made by hand, with all other fields zero, goes
                               // through the replay's own event handling, so the note follows from
                               // the key as it would in play.
                               ALLEGRO_EVENT event{};
                               event.type = ALLEGRO_EVENT_KEY_DOWN;
                               event.keyboard.keycode = key;
                               replayWatchTakeEvent(event);
                               drawReplayNote();
                           }});
        }
        return all;
    }
};

ALLEGRO_BITMAP* TextsFitTest::picture = nullptr;

TEST_P(TextsFitTest, EveryTextInItsPlaceWithEveryLetterInTheFont) {
    const std::string language = GetParam();
    const std::string inUse = lang::useLanguages(kPolarDomain, {language},
                                                 {(fs::path(TEST_DATA_DIR) / "locale").string()});
    // English is expected to answer with an empty name, the others with their own. Without this
    // stop, a missing catalogue could let a test pass on texts in the wrong language.
    ASSERT_EQ(inUse, language == "en" ? "" : language) << "the catalogue was not found";

    size_t longest = 0;
    std::string longestText;
    for (const Screen& screen : screens()) {
        std::vector<DrawnText> drawn;
        // Collects copies while the screen draws. It is removed straight after, so nothing drawn
        // by the checks below can add to the vector they are looping over.
        textDrawnObserver = [&drawn](const DrawnText& text) { drawn.push_back(text); };
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        screen.draw();
        textDrawnObserver = nullptr;
        // With no texts the loop below would check nothing and the screen would pass.
        ASSERT_FALSE(drawn.empty()) << screen.name << " drew no text";

        for (const DrawnText& text : drawn) {
            const std::string where = std::string(screen.name) + ": \"" + text.text + "\"";
            const TextPlace& place = text.place;
            EXPECT_GE(place.left, 0) << where;
            EXPECT_GE(place.top, 0) << where;
            EXPECT_LE(place.right, kWindowWidth) << where;
            EXPECT_LE(place.bottom, kWindowHeight) << where;
            std::string joined;
            for (const std::string& line : text.lines) {
                // Wrapping may only replace a space by a line break: "Press any" and "key" join
                // again to "Press any key". A dropped word, a shortened line or an added mark
                // makes the two differ.
                joined += (joined.empty() ? "" : " ") + line;
            }
            EXPECT_EQ(joined, text.text) << where << ": a text was cut";
            for (int c : codePoints(text.text)) {
                EXPECT_TRUE(fontHas(text.font, c)) << where << ": no letter U+" << std::hex << c;
            }
            // Counted in code points, not bytes, so Cyrillic letters, two bytes each in UTF-8,
            // count once. Of equally long texts the first is kept.
            if (codePoints(text.text).size() > longest) {
                longest = codePoints(text.text).size();
                longestText = text.text;
            }

            // The font's own measure of each line, its shadow included.
            for (size_t i = 0; i < text.lines.size(); ++i) {
                int bx, by, bw, bh;
                // These dimensions are the ink's box relative to the drawing origin, while the
                // width below is the advance, which alignment goes by. Both are needed to find
                // where the ink falls.
                al_get_text_dimensions(text.font, text.lines[i].c_str(), &bx, &by, &bw, &bh);
                const float width =
                    static_cast<float>(al_get_text_width(text.font, text.lines[i].c_str()));
                // Turns the anchor into the line's left end. With the anchor at 640 and a width of
                // 200, a centred line starts at 540, a right-aligned one at 440 and any other at
                // 640.
                float left = place.anchorX();
                if (place.align == ALLEGRO_ALIGN_CENTRE) {
                    left -= width / 2;
                } else if (place.align == ALLEGRO_ALIGN_RIGHT) {
                    left -= width;
                }
                const float top = text.top + text.lineHeight * static_cast<float>(i);
                // Half a pixel of slack allows for centring: an odd width such as 201 puts the
                // start 100.5 left of the anchor.
                EXPECT_GE(left + bx, place.left - 0.5f) << where;
                EXPECT_LE(left + bx + bw, place.right + 0.5f) << where;
                EXPECT_GE(top + by, place.top) << where;
                EXPECT_LE(top + by + bh + kTextShadowOffset, place.bottom + 0.5f) << where;
            }

            // The pixels it lights, drawn alone: inside its place.
            al_set_target_bitmap(picture);
            // Cleared for each text, so that neither the screen drawn earlier nor the previous
            // text adds to the box.
            al_clear_to_color(al_map_rgb(0, 0, 0));
            for (size_t i = 0; i < text.lines.size(); ++i) {
                // The alignment is left to the drawing call and does not use the left end worked
                // out above, so this check stands apart from the measured one.
                pSystem->drawText(text.font, al_map_rgb(255, 255, 255), place.anchorX(),
                                  text.top + text.lineHeight * static_cast<float>(i), place.align,
                                  text.lines[i].c_str());
            }
            const Box lit = litBox(picture);
            // An empty box has right and bottom at -1, which would pass the upper limits below.
            // Stopping here also ends the test for this language, with the remaining screens
            // unchecked.
            ASSERT_FALSE(lit.empty()) << where << ": nothing was drawn";
            // Sides are cut to whole pixels, as a place starting at 100.6 already touches pixel
            // column 100.
            EXPECT_GE(lit.left, static_cast<int>(place.left)) << where;
            EXPECT_LE(lit.right, static_cast<int>(place.right)) << where;
            EXPECT_GE(lit.top, static_cast<int>(place.top)) << where;
            EXPECT_LE(lit.bottom, static_cast<int>(place.bottom)) << where;
        }
    }
    // Printed for the reader; no check depends on it.
    std::printf("%s: the longest text, %zu letters: %s\n", language.c_str(), longest,
                longestText.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                             // Names each test by its language instead of a number. GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique, so a code like "pt_BR" works where a hyphen would
                             // not.
                             return std::string(language.param);
                         });

}  // namespace
