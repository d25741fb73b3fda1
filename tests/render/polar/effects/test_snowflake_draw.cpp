#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "effects/snowflake_system.h"
#include "platform/game_random.h"

// The snow drawn the way the game draws it: onto a real window's back buffer
// (OpenGL under Xvfb), in one held batch, with the premultiplied blender left
// set for what follows.

namespace {

class SnowflakeDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_primitives_addon());
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
        display = al_create_display(1280, 720);
        ASSERT_NE(display, nullptr);
        snow = std::make_unique<_SnowflakeSystem>();
        snow->stopClocks();
        // A plain white flake picture, as the game's image would be loaded.
        snow->imgSnowflake = al_create_bitmap(16, 15);
        ASSERT_NE(snow->imgSnowflake, nullptr);
        al_set_target_bitmap(snow->imgSnowflake);
        al_clear_to_color(al_map_rgb(255, 255, 255));
        al_set_target_backbuffer(display);
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    void TearDown() override {
        snow.reset();
        if (display != nullptr) {
            al_destroy_display(display);
        }
    }

    bool lit(int x, int y) {
        unsigned char r = 0;
        unsigned char g = 0;
        unsigned char b = 0;
        al_unmap_rgb(al_get_pixel(al_get_backbuffer(display), x, y), &r, &g, &b);
        return r > 128 && g > 128 && b > 128;
    }

    ALLEGRO_DISPLAY* display = nullptr;
    std::unique_ptr<_SnowflakeSystem> snow;
};

TEST_F(SnowflakeDrawTest, DrawsEachVisibleFlakeAsAScaledSquare) {
    struct Flake {
        float x;
        float y;
        float size;
    };
    const Flake flakes[] = {{100, 100, 4}, {1270.5f, 700.5f, 4}, {-3, 400, 10}, {600, 0, 10}};
    snow->flakes.clear();
    for (const Flake& f : flakes) {
        snow->flakes.push_back(std::make_unique<_Snowflake>(f.x, f.y, f.size));
    }
    snow->sizeBias = 10;  // heavy snow: a size-4 flake is 18 pixels wide
    snow->draw();

    EXPECT_TRUE(lit(101, 101));
    EXPECT_TRUE(lit(116, 116));
    EXPECT_FALSE(lit(119, 109));
    EXPECT_FALSE(lit(109, 119));
    // Its corner is inside the window, so it shows up to the right edge.
    EXPECT_TRUE(lit(1275, 710));
    EXPECT_TRUE(lit(1279, 715));
    // Corners on or left of / above the edges are not drawn at all.
    EXPECT_FALSE(lit(5, 405));
    EXPECT_FALSE(lit(605, 5));

    // The blender stays as the snow set it.
    int op = 0;
    int source = 0;
    int destination = 0;
    al_get_blender(&op, &source, &destination);
    EXPECT_EQ(op, ALLEGRO_ADD);
    EXPECT_EQ(source, ALLEGRO_ONE);
    EXPECT_EQ(destination, ALLEGRO_INVERSE_ALPHA);
    EXPECT_FALSE(al_is_bitmap_drawing_held());
}

// The snow's own pixel program must give exactly what the library's own
// gives: the same flakes drawn both ways over the same picture. The flake
// image has soft, premultiplied edges and the picture colours and alpha of
// its own, so every term of the blend shows.
TEST_F(SnowflakeDrawTest, TheSnowsOwnProgramDrawsWhatTheLibrarysOwnDraws) {
    constexpr int kSide = 16;
    constexpr int kRows = 15;
    ALLEGRO_BITMAP* flake = snow->imgSnowflake;
    al_set_target_bitmap(flake);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float a = static_cast<float>((x * 7 + y * 13) % 17) / 16.0f;
            al_put_pixel(x, y, al_map_rgba_f(a * 0.9f, a * 0.95f, a, a));
        }
    }
    snow->flakes.clear();
    gameSrand(7);
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(gameRand() % 1400 - 60) + 0.25f * (i % 4);
        const float y = static_cast<float>(gameRand() % 800 - 40) + 0.5f * (i % 2);
        snow->flakes.push_back(
            std::make_unique<_Snowflake>(x, y, static_cast<float>(gameRand() % 16 + 4)));
    }
    snow->sizeBias = 7.5f;

    const auto picture = [&]() {
        ALLEGRO_BITMAP* target = al_create_bitmap(1280, 720);
        al_set_target_bitmap(target);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        for (int x = 0; x < 1280; x += 40) {
            al_draw_filled_rectangle(static_cast<float>(x), 0, static_cast<float>(x + 40), 720,
                                     al_map_rgba(x % 255, 90, 255 - x % 200, 128 + x % 127));
        }
        return target;
    };
    const auto pixels = [](ALLEGRO_BITMAP* bitmap) {
        std::vector<unsigned char> out(1280 * 720 * 4);
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < 720; ++y) {
            const auto* row = static_cast<const unsigned char*>(region->data) + y * region->pitch;
            std::copy(row, row + 1280 * 4, out.begin() + y * 1280 * 4);
        }
        al_unlock_bitmap(bitmap);
        return out;
    };

    ALLEGRO_BITMAP* ours = picture();
    snow->draw();
    ALLEGRO_BITMAP* library = picture();
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_use_shader(nullptr);
    al_hold_bitmap_drawing(true);
    for (const auto& f : snow->flakes) {
        if (_SnowflakeSystem::isOnScreen(*f)) {
            const float side = snow->drawnSize(*f);
            al_draw_scaled_bitmap(flake, 0, 0, kSide, kRows, f->x, f->y, side, side, 0);
        }
    }
    al_hold_bitmap_drawing(false);

    const std::vector<unsigned char> expected = pixels(library);
    const std::vector<unsigned char> actual = pixels(ours);
    size_t differ = 0;
    size_t changed = 0;
    const std::vector<unsigned char> bare = [&]() {
        ALLEGRO_BITMAP* plain = picture();
        std::vector<unsigned char> out = pixels(plain);
        al_destroy_bitmap(plain);
        return out;
    }();
    for (size_t i = 0; i < actual.size(); ++i) {
        differ += actual[i] != expected[i] ? 1 : 0;
        changed += expected[i] != bare[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(changed, 100000u) << "the flakes must cover a good part of the picture";
    al_set_target_backbuffer(display);
    al_destroy_bitmap(ours);
    al_destroy_bitmap(library);
}

}  // namespace
