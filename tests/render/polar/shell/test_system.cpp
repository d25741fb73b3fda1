/*
 * Drives one real _System and reads the results back as pixels. The suite creates the window once
 * and every test reaches it through pSystem, so the fade level, the title image and Allegro's
 * current target carry over from test to test. Drawing tests make an off-screen canvas the target,
 * call a draw method and then probe single pixels, search for exact colours or compare whole
 * pictures. The first test expects the state just after init(), so it has to run before the ones
 * that load a title or switch targets; GoogleTest keeps the order of definition unless told to
 * shuffle.
 */
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/system.h"

namespace fs = std::filesystem;

namespace {

// Fallback while the real font is still being made: any monospaced TrueType
// font reads well enough for these checks.
const char* const kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Has to run before init(), whose three fonts the first test expects to exist. Overwriting matters
// on a second run in the same folder, because copy_file reports an error when the destination is
// already there.
void provideFont() {
    fs::create_directories("gfx");
    const fs::path shipped = fs::path(TEST_DATA_DIR) / "gfx" / "manaspc.ttf";
    fs::copy_file(fs::exists(shipped) ? shipped : fs::path(kFallbackFont), kFontFile,
                  fs::copy_options::overwrite_existing);
}

void saveImage(const char* path, int width, int height) {
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* image = al_create_bitmap(width, height);
    al_set_target_bitmap(image);
    al_clear_to_color(al_map_rgb(40, 90, 200));
    al_save_bitmap(path, image);
    // The caller's target comes back before the image is destroyed, so Allegro is not left drawing
    // to a bitmap that is gone.
    al_set_target_bitmap(previous);
    al_destroy_bitmap(image);
}

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return {r, g, b};
}

// The box around every pixel of one exact colour; empty when there is none.
struct Box {
    // The starting values lie outside any bitmap, so the first match sets all four sides: a single
    // hit at (5, 7) gives left = right = 5 and top = bottom = 7. Any match makes right at least 0,
    // which is why empty() needs to look at that side alone.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Box boxOf(ALLEGRO_BITMAP* bitmap, Rgb colour) {
    Box box;
    // One lock around the whole scan spares al_get_pixel from fetching a video bitmap again for
    // each pixel.
    al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
        for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) {
            const Rgb p = pixelAt(bitmap, x, y);
            if (p.r == colour.r && p.g == colour.g && p.b == colour.b) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    al_unlock_bitmap(bitmap);
    return box;
}

// One window for the whole suite, as in the game.
class SystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        provideFont();
        pSystem = new _System();
        pSystem->init();
    }
    static void TearDownTestSuite() {
        delete pSystem;
        pSystem = nullptr;
    }

    // A grey canvas the size of the window, made the target.
    ALLEGRO_BITMAP* greyCanvas() {
        // The fixture remembers a single canvas, so a test that makes several must release each
        // one before asking for the next.
        canvas = al_create_bitmap(kWindowWidth, kWindowHeight);
        al_set_target_bitmap(canvas);
        al_clear_to_color(al_map_rgb(128, 128, 128));
        return canvas;
    }
    void TearDown() override {
        if (canvas != nullptr) {
            // The canvas is usually still the target here, so the window takes over before it is
            // destroyed.
            al_set_target_bitmap(al_get_backbuffer(pSystem->display));
            al_destroy_bitmap(canvas);
        }
    }
    ALLEGRO_BITMAP* canvas = nullptr;
};

TEST_F(SystemTest, InitLeavesEveryMemberReadyAndTheOverlayBlack) {
    ASSERT_NE(pSystem->display, nullptr);
    EXPECT_EQ(al_get_display_width(pSystem->display), kWindowWidth);
    EXPECT_EQ(al_get_display_height(pSystem->display), kWindowHeight);
    ASSERT_NE(pSystem->timer, nullptr);
    EXPECT_DOUBLE_EQ(al_get_timer_speed(pSystem->timer), kTickSeconds);
    EXPECT_NE(pSystem->eventQueue, nullptr);
    EXPECT_NE(pSystem->font, nullptr);
    EXPECT_NE(pSystem->fontSmall, nullptr);
    EXPECT_NE(pSystem->fontLarge, nullptr);
    EXPECT_EQ(pSystem->imgTitle, nullptr);
    EXPECT_EQ(al_get_new_bitmap_flags(), 0x1408);
    for (ALLEGRO_BITMAP* buffer : {pSystem->imgBuffer, pSystem->imgBuffer2}) {
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(al_get_bitmap_width(buffer), kWindowWidth);
        EXPECT_EQ(al_get_bitmap_height(buffer), kWindowHeight);
    }
    // The overlay buffer is left as the target, cleared to opaque black.
    EXPECT_EQ(al_get_target_bitmap(), pSystem->imgBuffer2);
    const ALLEGRO_COLOR corner = al_get_pixel(pSystem->imgBuffer2, kWindowWidth - 1, 0);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0.0f);
    EXPECT_EQ(corner.a, 1.0f);
    EXPECT_EQ(pSystem->colorShadow.r + pSystem->colorShadow.g + pSystem->colorShadow.b, 0.0f);
    EXPECT_EQ(pSystem->colorShadow.a, 1.0f);
}

TEST_F(SystemTest, TargetsSwitchBetweenSceneBufferAndWindow) {
    pSystem->targetBuffer();
    EXPECT_EQ(al_get_target_bitmap(), pSystem->imgBuffer);
    pSystem->targetBackbuffer();
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(pSystem->display));
}

// The buffer's colour differs from the canvas grey, so a corner that drawBuffer() failed to reach
// would still read 128. Two opposite corners together catch a shifted picture as well as one that
// is too small.
TEST_F(SystemTest, DrawBufferCoversTheWindowFromTheTopLeft) {
    pSystem->targetBuffer();
    al_clear_to_color(al_map_rgb(200, 30, 10));
    ALLEGRO_BITMAP* target = greyCanvas();
    pSystem->drawBuffer();
    for (const auto& [x, y] : {std::pair{0, 0}, {kWindowWidth - 1, kWindowHeight - 1}}) {
        const Rgb p = pixelAt(target, x, y);
        EXPECT_EQ(p.r, 200);
        EXPECT_EQ(p.g, 30);
        EXPECT_EQ(p.b, 10);
    }
}

// Columns: alignment, x. The shadow is the same text 2 pixels lower.
struct TextCase {
    int align;
    float x;
};

// On grey, pure white and pure black both stand out, while blended glyph edges match neither and
// are ignored by boxOf(). Vertically just the bottom edges are compared: the white text covers
// part of the shadow, so the first black row still visible need not be two below the first white
// one.
TEST_F(SystemTest, DrawTextPutsTheShadowTwoPixelsBelowTheText) {
    for (const TextCase& text :
         {TextCase{ALLEGRO_ALIGN_LEFT, 100.0f}, TextCase{ALLEGRO_ALIGN_CENTRE, 640.0f}}) {
        SCOPED_TRACE(text.align);
        ALLEGRO_BITMAP* target = greyCanvas();
        pSystem->drawText(pSystem->font, al_map_rgb(255, 255, 255), text.x, 300.0f, text.align,
                          "Play");
        const Box white = boxOf(target, {255, 255, 255});
        const Box shadow = boxOf(target, {0, 0, 0});
        ASSERT_FALSE(white.empty());
        ASSERT_FALSE(shadow.empty());
        EXPECT_EQ(shadow.left, white.left);
        EXPECT_EQ(shadow.right, white.right);
        EXPECT_EQ(shadow.bottom, white.bottom + 2);
        if (text.align == ALLEGRO_ALIGN_CENTRE) {
            // The middle of the box is measured, with slack for the blank space around glyphs: a
            // box from 600 to 679 has its middle at 639.5, well within 3 of 640.
            EXPECT_NEAR((white.left + white.right) / 2.0, text.x, 3.0);
        } else {
            EXPECT_NEAR(white.left, text.x, 3.0);
        }
        // Releases this round's canvas by hand. GoogleTest calls TearDown() once more after the
        // test body, so the pointer must be null by then or the bitmap would be destroyed twice.
        TearDown();
        canvas = nullptr;
    }
}

// Columns: fade, the grey 128 becomes.
struct FadeCase {
    float fade;
    int grey;
};

// The expected grey is 128 * (1 - fade), so 0.5 gives 64. One step of slack allows for rounding.
TEST_F(SystemTest, DrawFadeDarkensThePictureByTheFadeLevel) {
    for (const FadeCase& fadeCase : {FadeCase{0.0f, 128}, FadeCase{0.5f, 64}, FadeCase{1.0f, 0}}) {
        SCOPED_TRACE(fadeCase.fade);
        ALLEGRO_BITMAP* target = greyCanvas();
        pSystem->fade = fadeCase.fade;
        pSystem->drawFade();
        for (const auto& [x, y] : {std::pair{0, 0}, {640, 360}, {kWindowWidth - 1, 719}}) {
            EXPECT_NEAR(pixelAt(target, x, y).g, fadeCase.grey, 1);
        }
        TearDown();
        canvas = nullptr;
    }
    // The next tests share this _System, so the fade must not stay at its last value.
    pSystem->fade = 0.0f;
}

// The fade is drawn as a black rectangle with the fade as alpha; it must
// give exactly what drawing the black overlay image tinted by the fade gives,
// colour and alpha, over a picture with colours and alpha of its own.
TEST_F(SystemTest, DrawFadeGivesThePixelsOfTheTintedOverlay) {
    // Makes a new striped bitmap and leaves it as the target with the fading blender set, so the
    // draw that follows each call lands on it. The stripes are written with ONE and ZERO so that
    // their alpha is stored as given instead of being mixed with whatever the new bitmap held. The
    // stripe at x = 16, for example, is (16, 239, 48, 80).
    const auto picture = [&]() {
        ALLEGRO_BITMAP* target = al_create_bitmap(kWindowWidth, kWindowHeight);
        al_set_target_bitmap(target);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        for (int x = 0; x < kWindowWidth; x += 16) {
            al_draw_filled_rectangle(
                static_cast<float>(x), 0, static_cast<float>(x + 16), kWindowHeight,
                al_map_rgba(x % 256, 255 - x % 256, (x * 3) % 256, 64 + x % 192));
        }
        // The game's blender while it fades.
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        return target;
    };
    const auto pixels = [](ALLEGRO_BITMAP* bitmap) {
        std::vector<unsigned char> out(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4);
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < kWindowHeight; ++y) {
            // Rows are copied one at a time because the pitch of a locked region may be wider than
            // the row, or negative.
            const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
            std::copy(row, row + kWindowWidth * 4, out.begin() + y * kWindowWidth * 4);
        }
        al_unlock_bitmap(bitmap);
        return out;
    };
    for (const float fade : {0.005f, 0.13f, 0.5f, 0.87f, 0.995f, 1.0f}) {
        SCOPED_TRACE(fade);
        ALLEGRO_BITMAP* ours = picture();
        pSystem->fade = fade;
        pSystem->drawFade();
        ALLEGRO_BITMAP* tinted = picture();
        // The tint turns the opaque black overlay into black with alpha equal to the fade, so
        // colours are scaled by 1 - fade: at 0.5 a red of 200 becomes 100. This relies on
        // imgBuffer2 still being black from init().
        al_draw_tinted_bitmap(pSystem->imgBuffer2, al_map_rgba_f(1, 1, 1, fade), 0, 0, 0);
        const std::vector<unsigned char> actual = pixels(ours);
        const std::vector<unsigned char> expected = pixels(tinted);
        size_t differ = 0;
        for (size_t i = 0; i < actual.size(); ++i) {
            differ += actual[i] != expected[i] ? 1 : 0;
        }
        // No tolerance here: every byte has to match, alpha included.
        EXPECT_EQ(differ, 0u);
        // The second picture is still the target, so the window takes its place before both are
        // destroyed.
        al_set_target_bitmap(al_get_backbuffer(pSystem->display));
        al_destroy_bitmap(ours);
        al_destroy_bitmap(tinted);
    }
    pSystem->fade = 0.0f;
}

// Both images go to the same path with different sizes, so the width tells which one is loaded:
// 500 after the second call, where an image kept from the first would still give 300.
TEST_F(SystemTest, LoadTitleReplacesThePreviousImage) {
    saveImage(kTitleFile, 300, 40);
    pSystem->loadTitle();
    ASSERT_NE(pSystem->imgTitle, nullptr);
    EXPECT_EQ(al_get_bitmap_width(pSystem->imgTitle), 300);

    saveImage(kTitleFile, 500, 60);
    pSystem->loadTitle();
    ASSERT_NE(pSystem->imgTitle, nullptr);
    EXPECT_EQ(al_get_bitmap_width(pSystem->imgTitle), 500);
    EXPECT_EQ(al_get_bitmap_height(pSystem->imgTitle), 60);
}

}  // namespace
