// What the game draws, read back from the GPU: the backgrounds land on the
// screen exactly as computed, particles land with their texture's
// bottom-right corner on their position, empty slots draw nothing, and whole
// game and menu frames show every layer in its order.
#include <gtest/gtest.h>
#include <raylib.h>
#include <rlgl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "look/fx.h"
#include "look/particles.h"
#include "look/resources.h"
#include "menu_open.h"
#include "screen_pixels.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;

class Window : public testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(kW, kH, "typist render tests");
    }
    void TearDown() override {
        Fx_Unload();
        CloseWindow();
    }
};
testing::Environment* const window = testing::AddGlobalTestEnvironment(new Window);

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Runs draw into an off-screen 800 x 600 target cleared to black and gives
// back its pixels, top row first.
template <typename Draw>
std::vector<Color> Rendered(Draw draw) {
    RenderTexture2D target = LoadRenderTexture(kW, kH);
    BeginTextureMode(target);
    ClearBackground(Color{0, 0, 0, 255});
    draw();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    auto* pixels = static_cast<Color*>(image.data);
    std::vector<Color> result(pixels, pixels + kW * kH);
    UnloadImage(image);
    UnloadRenderTexture(target);
    return result;
}

long Differences(const std::vector<Color>& a, const std::vector<Color>& b) {
    long count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += Same(a[i], b[i]) ? 0 : 1;
    }
    return count;
}

TEST(Backgrounds, LavaLampShowsTheComputedFrameAndAdvancesItsPhase) {
    Palette palette = Fx_FuzzyColors();
    for (double phase : {0.0, 12.5}) {
        Fx_SetLavaLampPhase(phase);
        std::vector<Color> expected(kW * kH);
        Fx_LavaLampCompute(palette, phase, kW, kH, expected.data());
        std::vector<Color> shown = Rendered([&] { Fx_LavaLamp(palette, kW, kH); });
        EXPECT_EQ(Differences(shown, expected), 0) << "phase " << phase;
        EXPECT_TRUE(Same(shown[0], Fx_LavaLampPixel(palette, phase, 0, 0)));
        EXPECT_EQ(Fx_LavaLampPhase(), phase + 0.5);
    }
    Fx_SetLavaLampPhase(0.0);
    std::vector<Color> shown = Rendered([&] { Fx_LavaLamp(palette, kW, kH); });
    EXPECT_TRUE(Same(shown[0], Color{1, 192, 192, 255}));
}

TEST(Backgrounds, PlasmaShowsTheComputedFrame) {
    for (float t : {0.0f, 3.5f}) {
        std::vector<Color> expected(kW * kH);
        Fx_PlasmaCompute(t, kW, kH, expected.data());
        std::vector<Color> shown = Rendered([&] { Fx_Plasma(kW, kH, t); });
        EXPECT_EQ(Differences(shown, expected), 0) << "t " << t;
    }
    std::vector<Color> shown = Rendered([] { Fx_Plasma(kW, kH, 0.0f); });
    EXPECT_TRUE(Same(shown[0], Color{89, 178, 166, 255}));
}

TEST(Backgrounds, ZeroSizeDrawsNothingButTheLampStillMoves) {
    Palette palette = Fx_FuzzyColors();
    Fx_SetLavaLampPhase(2.0);
    std::vector<Color> shown = Rendered([&] {
        Fx_LavaLamp(palette, 0, kH);
        Fx_LavaLamp(palette, kW, 0);
        Fx_Plasma(0, kH, 1.0f);
        Fx_Plasma(kW, 0, 1.0f);
    });
    EXPECT_EQ(Differences(shown, std::vector<Color>(kW * kH, Color{0, 0, 0, 255})), 0);
    EXPECT_EQ(Fx_LavaLampPhase(), 3.0);
}

TEST(Backgrounds, DrawPixelPathShowsTheSamePicture) {
    Palette palette = Fx_FuzzyColors();
    Fx_SetLavaLampPhase(4.0);
    std::vector<Color> fast = Rendered([&] { Fx_LavaLamp(palette, kW, kH); });
    Fx_SetLavaLampPhase(4.0);
    std::vector<Color> slow = Rendered([&] { Fx_LavaLampDrawPixel(palette, kW, kH); });
    EXPECT_EQ(Differences(fast, slow), 0);
}

class Particles : public testing::Test {
protected:
    void SetUp() override {
        Image image = GenImageColor(8, 4, WHITE);
        texture_ = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    void TearDown() override { UnloadTexture(texture_); }
    Texture2D texture_{};
};

TEST_F(Particles, BottomRightCornerLandsOnThePositionScaledAndTinted) {
    Particle p{};
    p.position = {100, 200};
    p.color = {255, 0, 0, 0};  // alpha comes from `alpha`, not the colour
    p.alpha = 1.0f;
    p.size = 1.5f;  // 12 x 6 on screen
    p.rotation = 0;
    p.life = 10;
    p.active = true;
    p.texture = &texture_;
    std::vector<Color> shown = Rendered([&] { Particle_Draw(&p); });
    auto at = [&](int x, int y) { return shown[y * kW + x]; };
    EXPECT_TRUE(Same(at(88, 194), Color{255, 0, 0, 255}));
    EXPECT_TRUE(Same(at(99, 199), Color{255, 0, 0, 255}));
    EXPECT_TRUE(Same(at(100, 199), Color{0, 0, 0, 255}));
    EXPECT_TRUE(Same(at(99, 200), Color{0, 0, 0, 255}));
    EXPECT_TRUE(Same(at(87, 199), Color{0, 0, 0, 255}));
    EXPECT_TRUE(Same(at(99, 193), Color{0, 0, 0, 255}));
}

TEST_F(Particles, EmptyTextureSlotsAndInactiveOnesDrawNothing) {
    const std::vector<Color> black(kW * kH, Color{0, 0, 0, 255});
    Particle p{};
    p.position = {100, 200};
    p.color = {255, 255, 255, 255};
    p.alpha = 1.0f;
    p.size = 1.0f;
    p.life = 10;
    p.active = true;
    p.texture = nullptr;
    EXPECT_EQ(Differences(Rendered([&] { Particle_Draw(&p); }), black), 0);
    p.texture = Resources_GetTexture(3);  // never loaded
    EXPECT_EQ(Differences(Rendered([&] { Particle_Draw(&p); }), black), 0);
    p.texture = &texture_;
    p.active = false;
    EXPECT_EQ(Differences(Rendered([&] { Particle_Draw(&p); }), black), 0);
}

TEST(TextureTable, SlotZeroHoldsKzPngAndAMissingFileLeavesItEmpty) {
    std::remove("res/kz.png");
    Resources_Init();
    EXPECT_EQ(Resources_GetTexture(0)->id, 0u);
    Resources_Unload();

    Image image = GenImageColor(5, 7, ORANGE);
    MakeDirectory("res");
    ASSERT_TRUE(ExportImage(image, "res/kz.png"));
    UnloadImage(image);
    Resources_Init();
    EXPECT_NE(Resources_GetTexture(0)->id, 0u);
    EXPECT_EQ(Resources_GetTexture(0)->width, 5);
    EXPECT_EQ(Resources_GetTexture(0)->height, 7);
    EXPECT_EQ(Resources_GetTexture(1)->id, 0u);
    Resources_Unload();
    EXPECT_EQ(Resources_GetTexture(0)->id, 0u);
    std::remove("res/kz.png");
}
// The game's own files, read where the data folder keeps them.
const std::string kData = TEST_DATA_DIR;

// Paints the window's back buffer magenta, so that a frame that was never
// drawn cannot pass for one.
void MarkBackBuffer() {
    rlClearColor(255, 0, 255, 255);
    rlClearScreenBuffers();
}

// The frame the window showed last, top row first: the swap under Xvfb's
// software renderer copies the back buffer out and keeps it.
std::vector<Color> ShownFrame() {
    return ScreenPixels();
}

// Pixels inside [x0, x1) x [y0, y1) within `tolerance` of this colour in
// every channel. The game font's strokes are hatched and smoothed, so few of
// a word's pixels carry its colour exactly.
int CountIn(const std::vector<Color>& shown, Color colour, int x0, int y0, int x1, int y1,
            int tolerance = 0) {
    auto near = [tolerance](unsigned char a, unsigned char b) {
        return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= tolerance;
    };
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color& c = shown[y * kW + x];
            count += near(c.r, colour.r) && near(c.g, colour.g) && near(c.b, colour.b) ? 1 : 0;
        }
    }
    return count;
}

constexpr Color kWordWhite = {255, 255, 255, 255};
constexpr Color kWordRed = {255, 0, 0, 255};
constexpr Color kTypedPink = {255, 109, 194, 255};
constexpr Color kParticleGreen = {0, 255, 0, 255};

// A game after the menu, its pool holding one word, nothing thrown yet.
class GameFrames : public testing::Test {
protected:
    void SetUp() override {
        gameFont = LoadFont((kData + "/res/hippie.ttf").c_str());
        ASSERT_NE(gameFont.texture.id, 0u);
        pallete = Fx_FuzzyColors();
        Fx_SetLavaLampPhase(0.0);
        gameplay.words = new char*[kPoolWords];
        for (int i = 0; i < kPoolWords; ++i) {
            gameplay.words[i] = new char[kWordBufferSize]();
            std::strcpy(gameplay.words[i], "FREEZE TEETER\n");
        }
        gameplay.word = TextData_Start("FREEZE TEETER\n", kFirstWordX, 200);
        gameplay.score = 0;
        gameplay.config = &level_config[0];
        std::memset(key_input, 0, sizeof(key_input));
        frameCounter = 0;
        color_index = 0;
        RainKZ_BG = Particle_Init(kMaxParticles);
        KeyQueue_Clear();
        Image square = GenImageColor(16, 16, WHITE);
        particleTexture_ = LoadTextureFromImage(square);
        UnloadImage(square);
    }
    void TearDown() override {
        UnloadTexture(particleTexture_);
        UnloadFont(gameFont);
    }
    // A still, untinted-green 16 x 16 square with its bottom-right corner at (x, y).
    void PlaceParticle(int slot, float x, float y, float size) {
        Particle& p = RainKZ_BG[slot];
        p = Particle{};
        p.position = {x, y};
        p.color = {0, 255, 0, 255};
        p.alpha = 1.0f;
        p.size = size;
        p.life = 100;
        p.active = true;
        p.texture = &particleTexture_;
    }
    Texture2D particleTexture_{};
};

TEST_F(GameFrames, AFrameShowsTheLampThenParticlesThenTheWordAndTheScoreOnTop) {
    gameplay.word->x = 300 + level_config[0].step;  // at x 300 once the frame has moved it
    key_input[0] = 'F';                             // "FR" typed: shown in pink, lower case
    key_input[1] = 'R';
    gameplay.word->index = 2;
    gameplay.score = 3;
    PlaceParticle(0, 600, 450, 1.0f);  // alone over the lamp
    PlaceParticle(1, 330, 240, 2.0f);  // under the word's first letters
    PlaceParticle(2, 60, 30, 3.0f);    // under the score

    MarkBackBuffer();
    Game_Frame();
    std::vector<Color> shown = ShownFrame();

    // the lamp where nothing else lies, as computed for phase 0
    std::vector<Color> lamp(kW * kH);
    Fx_LavaLampCompute(pallete, 0.0, kW, kH, lamp.data());
    long lampDifferences = 0;
    for (int y = 300; y < kH; ++y) {
        for (int x = 620; x < kW; ++x) {
            lampDifferences += Same(shown[y * kW + x], lamp[y * kW + x]) ? 0 : 1;
        }
    }
    EXPECT_EQ(lampDifferences, 0);

    // the particle over the lamp, turned 0.9 degrees by the frame's update
    EXPECT_GT(CountIn(shown, kParticleGreen, 586, 436, 598, 448), 140);

    // the word in its three layers: white, red two pixels lower over it, the
    // typed "fr" in pink over both; all of it over the particle beneath it
    auto textRight = [](const char* text) {
        return 300 + static_cast<int>(MeasureTextEx(gameFont, text, kWordFontSize, kWordSpacing).x);
    };
    const int typedRight = textRight("fr");
    const int right = textRight("FREEZE TEETER");
    constexpr int kTol = 40;  // the font's smoothed edges
    auto typed = [&](Color c) { return CountIn(shown, c, 300, 195, typedRight, 255, kTol); };
    auto untyped = [&](Color c) { return CountIn(shown, c, typedRight, 195, right, 255, kTol); };
    auto overParticle = [&](Color c) { return CountIn(shown, c, 298, 208, 330, 240, kTol); };
    EXPECT_GT(untyped(kWordWhite), 30);
    EXPECT_GT(untyped(kWordRed), untyped(kWordWhite));
    EXPECT_GT(typed(kTypedPink), 40);
    EXPECT_GT(typed(kTypedPink), typed(kWordRed) + typed(kWordWhite));
    EXPECT_LT(untyped(kTypedPink), typed(kTypedPink) / 4) << "only the typed part is pink";
    EXPECT_GT(overParticle(kParticleGreen), 200);
    EXPECT_GT(overParticle(kTypedPink) + overParticle(kWordRed) + overParticle(kWordWhite), 40);

    // "Score 300" in the second colour (the frame's first step), over the
    // particle beneath it
    const Color score = color_transition[1];
    EXPECT_GT(CountIn(shown, score, 10, 0, 200, 35, kTol), 150);
    EXPECT_GT(CountIn(shown, kParticleGreen, 12, 0, 60, 30, kTol), 500);
    EXPECT_GT(CountIn(shown, score, 12, 0, 60, 30, kTol), 20);

    // a word that reaches the score's corner lies under it: the pixels the
    // score draws on its own keep the score's colour (all but a few smoothed
    // edges, which blend with what lies beneath)
    gameplay.word->x = 10 + level_config[0].step;
    gameplay.word->y = 0;
    color_index = 0;  // the frame's step brings it to the second colour again
    MarkBackBuffer();
    Game_Frame();
    shown = ShownFrame();
    std::vector<Color> alone = Rendered([] { Game_DrawScore(); });
    int scorePixels = 0;
    int kept = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 250; ++x) {
            if (CountIn(alone, score, x, y, x + 1, y + 1, kTol) == 1) {
                scorePixels += 1;
                kept += CountIn(shown, score, x, y, x + 1, y + 1, kTol);
            }
        }
    }
    EXPECT_GT(scorePixels, 80);
    EXPECT_GE(kept * 100, scorePixels * 95) << kept << " of " << scorePixels;
}

// The lowest top a new word can get keeps every layer of it in the window,
// and its lowest row on the window's last: the range gives nothing away.
TEST_F(GameFrames, AWordAtTheLowestTopIsDrawnWhollyInsideTheWindow) {
    const int kTall = kH + 100;
    RenderTexture2D target = LoadRenderTexture(kW, kTall);
    BeginTextureMode(target);
    ClearBackground(Color{0, 0, 0, 255});
    gameplay.word->x = 100;
    gameplay.word->y = kWordMaxY;
    std::strcpy(key_input, "Zi");                      // the pink layer too
    TextData_EditText(gameplay.word, "Zgjpqy|_,;\n");  // the font's longest descenders
    Game_DrawWord();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const Color*>(image.data);
    int lowest = -1;
    for (int y = 0; y < kTall; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color& c = pixels[y * kW + x];
            lowest = (c.r != 0 || c.g != 0 || c.b != 0) ? y : lowest;
        }
    }
    UnloadImage(image);
    UnloadRenderTexture(target);
    EXPECT_EQ(lowest, kH - 1) << "a top of " << kWordMaxY;
}

// The menu screen: the plasma, the title over it and the prompt one second
// on, one second off.
class MenuFrames : public testing::Test {
protected:
    void SetUp() override {
        // The menu loads its font and title from the working directory.
        ASSERT_TRUE(OpenMenuIn(kData));
    }
    void TearDown() override { Menu_Close(); }
};

constexpr Color kTitleNavy = {22, 26, 46, 255};  // the title image's opaque fill
constexpr Color kPromptRed = {230, 41, 55, 255};

TEST_F(MenuFrames, TitleOverThePlasmaAndABlinkingPrompt) {
    std::vector<Color> plasma(kW * kH);
    Fx_PlasmaCompute(0.0f, kW, kH, plasma.data());
    const MenuInput still{};  // no time passes, no key: the plasma stays at phase 0

    struct Frame {
        int number;
        bool prompt;
    };
    for (const Frame& frame : {Frame{1, true}, Frame{60, false}, Frame{120, true}}) {
        SCOPED_TRACE("menu frame " + std::to_string(frame.number));
        while (Menu_FrameCount() < frame.number - 1) {
            testing::internal::CaptureStdout();  // "key" lines
            Menu_Step(still);
            testing::internal::GetCapturedStdout();
        }
        MarkBackBuffer();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(Menu_Frame(still));
        testing::internal::GetCapturedStdout();
        std::vector<Color> shown = ShownFrame();

        EXPECT_GT(CountIn(shown, kTitleNavy, 300, 0, 800, 300), 2000);
        int prompt = CountIn(shown, kPromptRed, 340, 490, 800, 560);
        if (frame.prompt) {
            EXPECT_GT(prompt, 500);
        } else {
            EXPECT_EQ(prompt, 0);
        }
        // away from the title and the prompt, the plasma as computed
        long plasmaLeft = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < 250; ++x) {
                plasmaLeft += Same(shown[y * kW + x], plasma[y * kW + x]) ? 0 : 1;
            }
        }
        EXPECT_EQ(plasmaLeft, 0);
    }
}
}  // namespace
