#include "shell/hud.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "polar_test_support.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace {

// The radar bar's visible width grows with the reading, up to the bar's full
// 118 pixels.
TEST(HudTest, RadarBarWidthFollowsTheReading) {
    struct Case {
        double reading;
        float width;
    };
    const Case cases[] = {
        // reading  width in pixels
        {0.0, 0.0f},    // nothing shows
        {0.3, 35.4f},   // far zone
        {0.6, 70.8f},   // near zone
        {1.0, 118.0f},  // on the feeding spot: the whole bar
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(radarBarWidth(c.reading), c.width, 1e-4) << "reading " << c.reading;
    }
}

// The shipped font when there is one, else any monospaced TrueType font.
std::string fontFile() {
    const std::string shipped = std::string(TEST_DATA_DIR) + "/gfx/manaspc.ttf";
    return std::filesystem::exists(shipped) ? shipped
                                            : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
}

// Stand-in HUD art in plain colours of the real sizes, so every piece can be
// told apart on the canvas.
constexpr MapColor kBackground{90, 90, 90};
constexpr MapColor kIconSanta{200, 30, 30};
constexpr MapColor kIconFish{30, 200, 30};
constexpr MapColor kRadarBackground{30, 30, 200};
constexpr MapColor kRadarBar{250, 160, 20};

struct Art {
    int slot;
    int width;
    int height;
    MapColor colour;
};
const Art kHudArt[] = {
    // slot                 width height colour
    {kSlotIconSanta, 46, 46, kIconSanta},
    {kSlotIconFish, 56, 30, kIconFish},
    {kSlotRadarBackground, 122, 24, kRadarBackground},
    {kSlotRadarBar, 118, 20, kRadarBar},
};

// drawHud onto a grey canvas the size of the window.
class HudDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
        al_init_font_addon();
        al_init_ttf_addon();
    }
    void SetUp() override {
        initAllegroForTests();
        savedState = gameState;
        pSystem = new _System();
        pSystem->font = al_load_ttf_font(fontFile().c_str(), kFontSize, ALLEGRO_TTF_MONOCHROME);
        pSystem->fontSmall =
            al_load_ttf_font(fontFile().c_str(), kFontSmallSize, ALLEGRO_TTF_MONOCHROME);
        ASSERT_NE(pSystem->font, nullptr);
        ASSERT_NE(pSystem->fontSmall, nullptr);
        pSystem->colorShadow = al_map_rgb(0, 0, 0);
        pSanta = new _Santa();
        for (const Art& art : kHudArt) {
            if (pSanta->images[art.slot] != nullptr) {
                al_destroy_bitmap(pSanta->images[art.slot]);
            }
            pSanta->images[art.slot] = makeSolidBitmap(art.width, art.height, art.colour);
        }
        canvas = al_create_bitmap(kWindowWidth, kWindowHeight);
    }
    void TearDown() override {
        al_destroy_bitmap(canvas);
        al_destroy_font(pSystem->font);
        al_destroy_font(pSystem->fontSmall);
        delete pSystem;
        delete pSanta;
        pSystem = nullptr;
        pSanta = nullptr;
        gameState = savedState;
    }

    void draw() {
        al_set_target_bitmap(canvas);
        al_clear_to_color(toAllegro(kBackground));
        drawHud();
    }
    // Pixels of one colour inside the box x0..x1, y0..y1 (inclusive).
    int count(MapColor colour, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += colorEquals(pixelAt(canvas, x, y), colour) ? 1 : 0;
            }
        }
        return n;
    }
    int countAll(MapColor colour) {
        return count(colour, 0, 0, kWindowWidth - 1, kWindowHeight - 1);
    }

    ALLEGRO_BITMAP* canvas = nullptr;
    int savedState = 0;
};

constexpr MapColor kWhite{255, 255, 255};
constexpr MapColor kBlack{0, 0, 0};

// In play every piece stands at its place; once the game is won, the victory
// message stands alone and the HUD draws nothing at all.
TEST_F(HudDrawTest, ShownInPlayAndGoneOnceWon) {
    pSanta->setLives(3);
    pSanta->setFish(3);
    pSanta->radarLevel = 0.6;

    gameState = kStatePlaying;
    draw();
    EXPECT_EQ(count(kIconSanta, 1060, 11, 1105, 56), 46 * 46);
    EXPECT_EQ(countAll(kIconSanta), 46 * 46);
    EXPECT_EQ(count(kIconFish, 1166, 18, 1221, 47), 56 * 30);
    // The background's 2-pixel frame around the bar, and behind it where the
    // bar has not reached.
    EXPECT_TRUE(colorEquals(pixelAt(canvas, 125, 28), kRadarBackground));
    EXPECT_TRUE(colorEquals(pixelAt(canvas, 246, 51), kRadarBackground));
    EXPECT_TRUE(colorEquals(pixelAt(canvas, 240, 40), kRadarBackground));
    EXPECT_GT(count(kRadarBar, 127, 30, 244, 49), 0);
    // The counters and the label in white, each with its black shadow.
    for (const auto& [x0, x1] : {std::pair{1116, 1165}, {1234, 1279}, {30, 120}}) {
        SCOPED_TRACE(x0);
        EXPECT_GT(count(kWhite, x0, 25, x1, 65), 20);
        EXPECT_GT(count(kBlack, x0, 25, x1, 67), 10);
    }
    EXPECT_EQ(count(kWhite, 0, 100, kWindowWidth - 1, kWindowHeight - 1), 0);

    gameState = kStateWon;
    draw();
    EXPECT_EQ(countAll(kBackground), kWindowWidth * kWindowHeight);
}

// The bar is the left part of the bar image, 20 pixels high from (127, 30),
// as wide as the reading says (a part-covered last column may go either way);
// a reading of 0 draws none of it.
TEST_F(HudDrawTest, RadarBarIsDrawnAsWideAsTheReading) {
    struct Case {
        double reading;
        float width;
    };
    const Case cases[] = {
        // reading  width in pixels
        {0.0, 0.0f},
        {0.3, 35.4f},
        {0.6, 70.8f},
        {1.0, 118.0f},
    };
    gameState = kStatePlaying;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        pSanta->radarLevel = c.reading;
        draw();
        const int columns = count(kRadarBar, 0, 40, kWindowWidth - 1, 40);
        EXPECT_GE(columns, static_cast<int>(std::floor(c.width)));
        EXPECT_LE(columns, static_cast<int>(std::ceil(c.width)));
        // One solid block from the bar's corner, nothing of it elsewhere.
        EXPECT_EQ(countAll(kRadarBar), columns * 20);
        if (columns > 0) {
            EXPECT_EQ(count(kRadarBar, 127, 30, 127 + columns - 1, 49), columns * 20);
        }
    }
}

// The counters show the text Santa's counter operations wrote, at their
// places: the same text drawn there alone gives the same pixels.
TEST_F(HudDrawTest, CountersShowTheirTexts) {
    struct Case {
        int lives;
        int fish;
    };
    gameState = kStatePlaying;
    for (const Case& c : {Case{3, 3}, Case{3, 0}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, fish " + std::to_string(c.fish));
        pSanta->setLives(c.lives);
        pSanta->setFish(c.fish);
        draw();
        ALLEGRO_BITMAP* expected = al_create_bitmap(kWindowWidth, kWindowHeight);
        al_set_target_bitmap(expected);
        al_clear_to_color(toAllegro(kBackground));
        const std::string lives = "x" + std::to_string(c.lives);
        const std::string fish = "x" + std::to_string(c.fish);
        pSystem->drawText(pSystem->font, al_map_rgb(255, 255, 255), 1116, 30, ALLEGRO_ALIGN_LEFT,
                          lives.c_str());
        pSystem->drawText(pSystem->font, al_map_rgb(255, 255, 255), 1234, 30, ALLEGRO_ALIGN_LEFT,
                          fish.c_str());
        int differing = 0;
        for (int y = 25; y < 75; ++y) {
            for (int x = 1106; x < kWindowWidth; ++x) {
                const MapColor want = pixelAt(expected, x, y);
                // Where the icons lie the HUD has its own colours.
                if (colorEquals(want, kBackground)) {
                    continue;
                }
                differing += colorEquals(pixelAt(canvas, x, y), want) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0);
        al_destroy_bitmap(expected);
    }
}

}  // namespace
