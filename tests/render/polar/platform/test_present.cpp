#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/present.h"

namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;
// Any two channels of the scaled picture may differ by this much between the
// framebuffer blit and drawing the picture scaled: both filter linearly, but
// the drawing interpolates its texture coordinates across two triangles.
constexpr int kTolerance = 2;

struct Rgb {
    int r, g, b;
};

// The window's back buffer, rows from the top.
std::vector<Rgb> readBackBuffer(ALLEGRO_DISPLAY* display) {
    const int width = al_get_display_width(display);
    const int height = al_get_display_height(display);
    al_set_target_bitmap(al_get_backbuffer(display));
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<Rgb> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
            out[static_cast<size_t>(y) * width + x] = {p[0], p[1], p[2]};
        }
    }
    return out;
}

std::vector<Rgb> readBitmap(ALLEGRO_BITMAP* bitmap) {
    const int width = al_get_bitmap_width(bitmap);
    const int height = al_get_bitmap_height(bitmap);
    std::vector<Rgb> out(static_cast<size_t>(width) * height);
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
        for (int x = 0; x < width; ++x) {
            out[static_cast<size_t>(y) * width + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2]};
        }
    }
    al_unlock_bitmap(bitmap);
    return out;
}

// A picture no turn or mirror leaves alone: a red top band, a blue left
// column, a green square low on the right, and a grey ramp between, so the
// smoothing has edges and slopes to work on.
void drawPattern() {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (int x = 0; x < kPictureWidth; x += 8) {
        const float level = static_cast<float>(x) / kPictureWidth;
        al_draw_filled_rectangle(static_cast<float>(x), 0, static_cast<float>(x + 8),
                                 kPictureHeight, al_map_rgb_f(level, level, level));
    }
    al_draw_filled_rectangle(0, 0, kPictureWidth, 60, al_map_rgb(220, 30, 30));
    al_draw_filled_rectangle(0, 60, 90, kPictureHeight, al_map_rgb(30, 40, 210));
    al_draw_filled_rectangle(1000, 500, 1200, 700, al_map_rgb(20, 200, 60));
}

// One window for each suite, with as many samples as the suite asks.
class PresentScaleFixture : public ::testing::Test {
protected:
    static void openWindow(int samples) {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_primitives_addon());
        al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE |
                                 ALLEGRO_RESIZABLE);
        al_set_new_display_option(ALLEGRO_SAMPLE_BUFFERS, samples > 0 ? 1 : 0, ALLEGRO_REQUIRE);
        al_set_new_display_option(ALLEGRO_SAMPLES, samples, ALLEGRO_REQUIRE);
        display = al_create_display(kPictureWidth, kPictureHeight);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(al_get_display_option(display, ALLEGRO_SAMPLES), samples);
    }
    static void TearDownTestSuite() {
        presentRelease();
        al_destroy_display(display);
        display = nullptr;
    }

    // The window at the given size with the pattern in the picture, scaled
    // onto the back buffer; then the same picture drawn scaled by the library
    // into an image of the window's size, as the reference.
    void scaleTo(int width, int height) {
        ASSERT_TRUE(al_resize_display(display, width, height));
        al_acknowledge_resize(display);
        ASSERT_EQ(al_get_display_width(display), width);
        ASSERT_EQ(al_get_display_height(display), height);
        presentFollowWindowSize(display, kPictureWidth, kPictureHeight);
        ASSERT_TRUE(presentScaling());
        // The software renderer takes the window's new size at a swap.
        al_set_target_bitmap(al_get_backbuffer(display));
        al_flip_display();
        ALLEGRO_BITMAP* picture = presentWindowTarget(display);
        ASSERT_NE(picture, al_get_backbuffer(display));
        al_set_target_bitmap(picture);
        drawPattern();
        // A colour the bars must cover.
        al_set_target_bitmap(al_get_backbuffer(display));
        al_clear_to_color(al_map_rgb(255, 0, 255));
        presentScalePicture();
        actual = readBackBuffer(display);

        rect = presentFit(width, height, kPictureWidth, kPictureHeight);
        ALLEGRO_BITMAP* reference = al_create_bitmap(width, height);
        ASSERT_NE(reference, nullptr);
        al_set_target_bitmap(reference);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_scaled_bitmap(picture, 0, 0, kPictureWidth, kPictureHeight,
                              static_cast<float>(rect.x), static_cast<float>(rect.y),
                              static_cast<float>(rect.width), static_cast<float>(rect.height), 0);
        expected = readBitmap(reference);
        al_set_target_bitmap(al_get_backbuffer(display));
        al_destroy_bitmap(reference);
    }

    void checkEverySize(PictureScaling wanted);

    static ALLEGRO_DISPLAY* display;
    std::vector<Rgb> actual;
    std::vector<Rgb> expected;
    PictureRect rect{};
};

ALLEGRO_DISPLAY* PresentScaleFixture::display = nullptr;

void PresentScaleFixture::checkEverySize(PictureScaling wanted) {
    struct Size {
        int width, height;
    };
    // Columns: the window's size. The same aspect ratio (no bar), bars left
    // and right, bars above and below, and a window smaller than the picture.
    const Size sizes[] = {{1920, 1080}, {1600, 720}, {1000, 1000}, {640, 400}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        scaleTo(size.width, size.height);
        EXPECT_EQ(presentLastScaling(), wanted) << "1 blitted, 2 drawn";
        ASSERT_EQ(actual.size(), expected.size());
        int worst = 0;
        size_t differ = 0;
        for (size_t i = 0; i < actual.size(); ++i) {
            const int d = std::max({std::abs(actual[i].r - expected[i].r),
                                    std::abs(actual[i].g - expected[i].g),
                                    std::abs(actual[i].b - expected[i].b)});
            worst = std::max(worst, d);
            differ += d > kTolerance ? 1 : 0;
        }
        EXPECT_EQ(differ, 0u) << "worst difference " << worst;
        // The bars are black, and the picture's corners are where they belong:
        // red at the top left, green low on the right.
        const auto at = [&](int x, int y) {
            return actual[static_cast<size_t>(y) * size.width + x];
        };
        if (rect.x > 0) {
            EXPECT_EQ(at(rect.x - 1, size.height / 2).r, 0);
            EXPECT_EQ(at(rect.x - 1, size.height / 2).b, 0);
        }
        if (rect.y > 0) {
            EXPECT_EQ(at(size.width / 2, rect.y - 1).r, 0);
            EXPECT_EQ(at(size.width / 2, rect.y - 1).b, 0);
        }
        const Rgb top = at(rect.x + rect.width / 2, rect.y + 2);
        EXPECT_GT(top.r, 200);
        const Rgb green = at(rect.x + rect.width * 1100 / kPictureWidth,
                             rect.y + rect.height * 600 / kPictureHeight);
        EXPECT_GT(green.g, 180);
        EXPECT_LT(green.r, 40);
    }
}

class PresentScaleTest : public PresentScaleFixture {
protected:
    static void SetUpTestSuite() { openWindow(0); }
};

// OpenGL blits into no multisampled window: the picture is drawn there.
class PresentScaleMultisampledTest : public PresentScaleFixture {
protected:
    static void SetUpTestSuite() { openWindow(4); }
};

// Blitted where the driver has the blit; CTest runs this suite a second time
// with the blit taken out of the driver, where the picture must be drawn.
TEST_F(PresentScaleTest, TheScaledPictureMatchesTheLibrarysSmoothScalingBetweenBlackBars) {
    const char* asked = std::getenv("POLAR_TEST_PICTURE_SCALING");
    checkEverySize(asked != nullptr && std::string(asked) == "drawn" ? PictureScaling::kDrawn
                                                                     : PictureScaling::kBlitted);
}

TEST_F(PresentScaleMultisampledTest,
       TheScaledPictureMatchesTheLibrarysSmoothScalingBetweenBlackBars) {
    checkEverySize(PictureScaling::kDrawn);
}

}  // namespace
