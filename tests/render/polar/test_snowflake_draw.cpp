#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <memory>

#include "snowflake_system.h"

// The snow drawn the way the game draws it: onto a real window's back buffer
// (OpenGL under Xvfb), in one held batch, with the premultiplied blender left
// set for what follows.

namespace {

class SnowflakeDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
        display = al_create_display(1280, 720);
        ASSERT_NE(display, nullptr);
        snow = std::make_unique<_SnowflakeSystem>();
        al_stop_timer(snow->timerShift);
        al_stop_timer(snow->timerChange);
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

}  // namespace
