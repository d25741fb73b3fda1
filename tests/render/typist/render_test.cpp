// What the game draws, read back from the GPU: the backgrounds land on the
// screen exactly as computed, particles land with their texture's
// bottom-right corner on their position, empty slots draw nothing.
#include <gtest/gtest.h>
#include <raylib.h>

#include <cstdio>
#include <vector>

#include "fx.h"
#include "particles.h"
#include "resources.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;

// GoogleTest sets this up before the first test and tears it down after the last, so all tests
// share one window and its OpenGL context, which raylib needs before it can create textures.
class Window : public testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(kW, kH, "typist render tests");
    }
    void TearDown() override {
        // Fx_Unload() comes first, while the OpenGL context still exists; CloseWindow() destroys
        // it.
        Fx_Unload();
        CloseWindow();
    }
};
// Registered during static initialisation, before the tests are run. GoogleTest takes ownership of
// the object, so it must not be deleted here.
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
    // OpenGL keeps a render texture's rows bottom first, so the image is flipped to make index 0
    // the top-left pixel.
    ImageFlipVertical(&image);
    // Four bytes per pixel in RGBA order is the layout of Color, which the cast below depends on.
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    auto* pixels = static_cast<Color*>(image.data);
    // The pixels are copied out because UnloadImage() frees the memory they point to.
    std::vector<Color> result(pixels, pixels + kW * kH);
    UnloadImage(image);
    UnloadRenderTexture(target);
    return result;
}

// Walks the length of a, so b must be at least as long; here both hold 800 x 600 = 480000 pixels.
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
        // The expected frame uses the phase from before the draw, since drawing moves it on by
        // 0.5: 12.5 becomes 13.
        Fx_LavaLampCompute(palette, phase, kW, kH, expected.data());
        std::vector<Color> shown = Rendered([&] { Fx_LavaLamp(palette, kW, kH); });
        EXPECT_EQ(Differences(shown, expected), 0) << "phase " << phase;
        EXPECT_TRUE(Same(shown[0], Fx_LavaLampPixel(palette, phase, 0, 0)));
        EXPECT_EQ(Fx_LavaLampPhase(), phase + 0.5);
    }
    Fx_SetLavaLampPhase(0.0);
    std::vector<Color> shown = Rendered([&] { Fx_LavaLamp(palette, kW, kH); });
    // The loop compares two results of the same formulas, which would agree even if both changed.
    // A fixed colour pins the formula itself.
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
    // The first drawing advanced the phase to 4.5, so it is set back for both paths to show the
    // same frame.
    Fx_SetLavaLampPhase(4.0);
    std::vector<Color> slow = Rendered([&] { Fx_LavaLampDrawPixel(palette, kW, kH); });
    EXPECT_EQ(Differences(fast, slow), 0);
}

class Particles : public testing::Test {
protected:
    void SetUp() override {
        // White lets the tint through unchanged, and unequal sides would expose a swapped width
        // and height.
        Image image = GenImageColor(8, 4, WHITE);
        texture_ = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    void TearDown() override { UnloadTexture(texture_); }
    Texture2D texture_{};
};

// At size 1.5 the 8 x 4 texture covers 12 x 6 pixels: columns 88 to 99 and rows 194 to 199. Two
// opposite corners inside must be red, and one pixel beyond each of the four sides must stay
// black.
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

// The particle is otherwise fit to draw, so each black frame has one cause: a null texture, a slot
// whose texture has id 0, or the inactive flag. The last case puts the valid texture back for that
// reason.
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
    // A file left by an interrupted run would fill the slot, so it is removed before the empty
    // case.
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
    // The unusual 5 x 7 size shows that the slot holds this very image.
    EXPECT_EQ(Resources_GetTexture(0)->width, 5);
    EXPECT_EQ(Resources_GetTexture(0)->height, 7);
    EXPECT_EQ(Resources_GetTexture(1)->id, 0u);
    Resources_Unload();
    EXPECT_EQ(Resources_GetTexture(0)->id, 0u);
    std::remove("res/kz.png");
}
}  // namespace
