#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "map/level_file.h"
#include "map/map.h"
#include "polar_field_level.h"

// The view's tiles drawn from the level's image, against the same view drawn
// cell by cell: every pixel must be the same, whatever the camera and the
// blender the frame leaves set, and the stale picture must show where no
// tile lands.

namespace fs = std::filesystem;

namespace {

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

class MapTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE);
        display = al_create_display(kViewWidth, kViewHeight);
        ASSERT_NE(display, nullptr);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE |
                                ALLEGRO_CONVERT_BITMAP);
        // The game's art, in a folder of this process's own: the map logs
        // beside it. One folder for every run saw a second run (this suite
        // on the other driver, or another checkout's) take its link away
        // halfway through loading.
        home = fs::current_path();
        work = fs::temp_directory_path() /
               ("polar_map_tiles_test." + std::to_string(static_cast<long>(getpid())));
        fs::create_directories(work);
        fs::current_path(work);
        std::error_code ignored;
        fs::remove("gfx", ignored);
        fs::create_directory_symlink(fs::path(TEST_DATA_DIR) / "gfx", "gfx");
        fs::remove("levels", ignored);
        fs::create_directory_symlink(fs::path(TEST_DATA_DIR) / "levels", "levels");
        // The art is committed: without it the test has nothing to compare.
        ASSERT_TRUE(fs::exists("gfx/Tiles1.bmp")) << "the game's art is not in " << TEST_DATA_DIR;
        map = std::make_unique<_Map>();
        map->loadLevel(1);
        // Loading leaves no target, as in the game, which then targets the window.
        al_set_target_backbuffer(display);
        byCell = al_create_bitmap(kViewWidth, kViewHeight);
        fromImage = al_create_bitmap(kViewWidth, kViewHeight);
    }
    void TearDown() override {
        map.reset();
        for (ALLEGRO_BITMAP* bitmap : {byCell, fromImage}) {
            if (bitmap != nullptr) {
                al_destroy_bitmap(bitmap);
            }
        }
        if (display != nullptr) {
            al_destroy_display(display);
        }
        fs::current_path(home);
        std::error_code ignored;
        fs::remove_all(work, ignored);
    }

    // A stale picture (last frame's), then the tiles one way or the other.
    void draw(ALLEGRO_BITMAP* target, bool cellByCell) {
        al_set_target_bitmap(target);
        ALLEGRO_STATE blender;
        al_store_state(&blender, ALLEGRO_STATE_BLENDER);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        al_draw_filled_rectangle_stand_in();
        al_restore_state(&blender);
        if (cellByCell) {
            map->drawTilesByCell();
        } else {
            map->drawTiles();
        }
    }
    // A few stripes of another colour, so the stale picture is not flat.
    void al_draw_filled_rectangle_stand_in() {
        ALLEGRO_BITMAP* target = al_get_target_bitmap();
        al_lock_bitmap(target, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
        for (int x = 0; x < kViewWidth; x += 7) {
            for (int y = 0; y < kViewHeight; ++y) {
                al_put_pixel(x, y, al_map_rgb(0, 200, 40));
            }
        }
        al_unlock_bitmap(target);
    }

    static std::vector<uint32_t> pixels(ALLEGRO_BITMAP* bitmap) {
        std::vector<uint32_t> out(static_cast<size_t>(kViewWidth) * kViewHeight);
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < kViewHeight; ++y) {
            std::memcpy(out.data() + static_cast<size_t>(y) * kViewWidth,
                        static_cast<const char*>(region->data) + y * region->pitch,
                        kViewWidth * sizeof(uint32_t));
        }
        al_unlock_bitmap(bitmap);
        return out;
    }

    ALLEGRO_DISPLAY* display = nullptr;
    fs::path home;
    fs::path work;
    std::unique_ptr<_Map> map;
    ALLEGRO_BITMAP* byCell = nullptr;
    ALLEGRO_BITMAP* fromImage = nullptr;
};

TEST_F(MapTilesTest, LevelImageDrawsTheSamePixelsAsTheCells) {
    // Made after loading, when first needed, not before the first frame.
    EXPECT_EQ(map->tilePagesMade(), 0);
    ASSERT_TRUE(map->buildLevelTiles()) << "the shipped level has a tile in every cell";
    ASSERT_EQ(map->tilePagesMade(), 1) << "the shipped level is one page";
    // Opaque, so copied into the target where the driver can copy textures;
    // drawn where it cannot (CTest runs this suite both ways, the second time
    // with the copy taken out of the driver).
    const char* asked = std::getenv("POLAR_TEST_TILE_DRAWING");
    const _Map::TileDrawing wanted = asked != nullptr && std::string(asked) == "drawn"
                                         ? _Map::TileDrawing::kDrawn
                                         : _Map::TileDrawing::kCopied;
    struct Camera {
        float x, y;
    };
    // Columns: camera x, y. Whole pixels, fractions, half pixels (where the
    // first column or row rounds apart), the limits, and beyond them.
    const Camera cameras[] = {
        {0, 0},       {640, 280},     {1280, 560},  {1280.25f, 3.75f}, {77.4f, 301.6f},
        {100.5f, 40}, {31.5f, 16.5f}, {2.5f, 0.5f}, {-10.5f, -3.2f},   {-40, -40},
        {1300, 700},  {2400, 1200},   {2560, 1280}, {5000, 5000},      {1279.999f, 0.001f},
    };
    for (const int blend : {ALLEGRO_ONE, ALLEGRO_ALPHA}) {
        al_set_blender(ALLEGRO_ADD, blend, ALLEGRO_INVERSE_ALPHA);
        for (const Camera& camera : cameras) {
            map->camX = camera.x;
            map->camY = camera.y;
            draw(byCell, true);
            draw(fromImage, false);
            // A camera on a half pixel, or looking off the level, is drawn
            // cell by cell.
            const bool whole = camera.x == std::floor(camera.x) && camera.y == std::floor(camera.y);
            if (whole && camera.x >= 0 && camera.y >= 0 && camera.x <= 1280 && camera.y <= 560) {
                EXPECT_EQ(map->lastTileDrawing, wanted) << "camera " << camera.x << ", " << camera.y
                                                        << " (0 cell by cell, 1 copied, 2 drawn)";
            }
            const std::vector<uint32_t> expected = pixels(byCell);
            const std::vector<uint32_t> actual = pixels(fromImage);
            size_t differ = 0;
            size_t first = expected.size();
            for (size_t i = 0; i < expected.size(); ++i) {
                if (expected[i] != actual[i]) {
                    first = differ++ == 0 ? i : first;
                }
            }
            EXPECT_EQ(differ, 0u) << "camera " << camera.x << ", " << camera.y << ", blend "
                                  << blend << ": first at x " << first % kViewWidth << ", y "
                                  << first / kViewWidth;
        }
    }
}

// A level larger than the built-in one, loaded over it, goes in pages: at
// its far corner, across the pages' seams and between them the view is
// copied from at most four pages and shows what the cells show.
TEST_F(MapTilesTest, ALargeLevelDrawsItsFarCornerFromPages) {
    const LevelLayers field = blackbox::fieldLevel(170, 130);
    std::ofstream("field.tmj") << levelToJson(field);
    std::string message;
    ASSERT_EQ(map->loadLevelFile("field.tmj", &message), 0) << message;
    al_set_target_backbuffer(display);
    ASSERT_EQ(map->maxCamX, (170 - 40) * 32);
    ASSERT_EQ(map->maxCamY, 130 * 32 - 760);
    ASSERT_TRUE(map->buildLevelTiles());
    const char* asked = std::getenv("POLAR_TEST_TILE_DRAWING");
    const _Map::TileDrawing wanted = asked != nullptr && std::string(asked) == "drawn"
                                         ? _Map::TileDrawing::kDrawn
                                         : _Map::TileDrawing::kCopied;
    struct Camera {
        float x, y;
    };
    // The far corner, the seams of the pages (every 80 columns, 40 rows), a
    // view on four pages at once, then back to the start.
    const float farX = static_cast<float>(map->maxCamX);
    const float farY = static_cast<float>(map->maxCamY);
    const Camera cameras[] = {
        {farX, farY},
        {farX - 7, farY - 13},
        {2560 - 640, 1280 - 360},
        {5120 - 100, 2560 - 50},
        {2560, 3840},
        {1000, 3500},
        {farX, 0},
        {0, 0},
    };
    for (const Camera& camera : cameras) {
        map->camX = camera.x;
        map->camY = camera.y;
        draw(byCell, true);
        draw(fromImage, false);
        EXPECT_EQ(map->lastTileDrawing, wanted) << "camera " << camera.x << ", " << camera.y;
        EXPECT_LE(map->tilePagesMade(), kMaxTilePages);
        const std::vector<uint32_t> expected = pixels(byCell);
        const std::vector<uint32_t> actual = pixels(fromImage);
        size_t differ = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            differ += expected[i] != actual[i];
        }
        EXPECT_EQ(differ, 0u) << "camera " << camera.x << ", " << camera.y;
    }
    // The far corner holds the walled square's art: the view there is not
    // one flat colour.
    map->camX = farX;
    map->camY = farY;
    draw(fromImage, false);
    const std::vector<uint32_t> corner = pixels(fromImage);
    size_t unlike = 0;
    for (const uint32_t pixel : corner) {
        unlike += pixel != corner[0];
    }
    EXPECT_GT(unlike, corner.size() / 4);
}

}  // namespace
