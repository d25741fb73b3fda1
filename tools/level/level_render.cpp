// Renders the built-in level to two PNG files for review: the tiles as the
// game draws them ("level_tiles.png") and the collision image with the water
// in blue and the walls in black ("level_collision.png"), the way the map
// builds it at load time. Object codes are marked on a third image
// ("level_objects.png"): penguin starts, lamps and dolphin zones.
//
// Usage: level_render TILE_SHEET OUTPUT_DIR
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "map/level_data.h"
#include "map/level_tables.h"

namespace {

constexpr int kCols = 80;
constexpr int kRows = 40;
constexpr int kCell = 32;

void drawTiles(ALLEGRO_BITMAP* sheet) {
    int sheetW = al_get_bitmap_width(sheet);
    al_clear_to_color(al_map_rgb(255, 0, 255));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            int t = levelData[1][row][col];
            if (t < 1) {
                continue;
            }
            int sx = ((t - 1) * kCell) % sheetW;
            int sy = ((t - 1) * kCell / sheetW) * kCell;
            al_draw_bitmap_region(sheet, sx, sy, kCell, kCell, col * kCell, row * kCell, 0);
        }
    }
}

void fill(int x1, int y1, int x2, int y2, ALLEGRO_COLOR c) {
    al_draw_filled_rectangle(x1, y1, x2, y2, c);
}

void drawCollision() {
    ALLEGRO_COLOR water = al_map_rgb(kWaterColour.r, kWaterColour.g, kWaterColour.b);
    ALLEGRO_COLOR wall = al_map_rgb(kWallColour.r, kWallColour.g, kWallColour.b);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            int x0 = col * kCell, y0 = row * kCell;
            WaterRect rects[2];
            int n = waterRectsOfTile(levelData[1][row][col], rects);
            for (int i = 0; i < n; ++i) {
                fill(x0 + rects[i].x1, y0 + rects[i].y1, x0 + rects[i].x2, y0 + rects[i].y2, water);
            }
            int bits = levelData[0][row][col] & 0xff;
            if (bits & 1)
                fill(x0, y0, x0 + 32, y0 + 4, wall);
            if (bits & 2)
                fill(x0, y0, x0 + 4, y0 + 32, wall);
            if (bits & 8)
                fill(x0 + 28, y0, x0 + 32, y0 + 32, wall);
            if (bits & 4)
                fill(x0, y0 + 28, x0 + 32, y0 + 32, wall);
        }
    }
}

// Marks the cells whose object codes the rules use, in a colour per kind.
void drawObjectMarks() {
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            // The high byte is the object code, a signed byte by the level's format.
            int code = static_cast<signed char>(  // NOLINT(bugprone-signed-char-misuse)
                (levelData[0][row][col] >> 8) & 0xff);
            ALLEGRO_COLOR c;
            if (code >= 20 && code <= 25) {
                c = al_map_rgba(255, 60, 60, 200);  // penguin start
            } else if (code == 105 || code == 106) {
                c = al_map_rgba(255, 220, 60, 200);  // lamp
            } else if (code == 5 || code == 6 || code == 10) {
                c = al_map_rgba(60, 255, 120, 60 + 60 * (code == 6) + 120 * (code == 10));
            } else if (code == 7 || code == 8 || code == 11) {
                c = al_map_rgba(60, 220, 255, 60 + 60 * (code == 8) + 120 * (code == 11));
            } else {
                continue;
            }
            int x0 = col * kCell, y0 = row * kCell;
            al_draw_filled_rectangle(x0 + 4, y0 + 4, x0 + 28, y0 + 28, c);
        }
    }
    // Santa's start: his foot point at level (532, 239).
    al_draw_filled_circle(532, 239, 8, al_map_rgb(255, 255, 255));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: level_render TILE_SHEET OUTPUT_DIR\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon() || !al_init_primitives_addon()) {
        std::fprintf(stderr, "level_render: Allegro did not start\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* sheet = al_load_bitmap(argv[1]);
    if (!sheet) {
        std::fprintf(stderr, "level_render: cannot load %s\n", argv[1]);
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    std::string dir = argv[2];
    ALLEGRO_BITMAP* image = al_create_bitmap(kCols * kCell, kRows * kCell);
    al_set_target_bitmap(image);
    drawTiles(sheet);
    bool ok = al_save_bitmap((dir + "/level_tiles.png").c_str(), image);
    drawCollision();
    ok = ok && al_save_bitmap((dir + "/level_collision.png").c_str(), image);
    drawTiles(sheet);
    drawObjectMarks();
    ok = ok && al_save_bitmap((dir + "/level_objects.png").c_str(), image);
    al_destroy_bitmap(image);
    al_destroy_bitmap(sheet);
    if (!ok) {
        std::fprintf(stderr, "level_render: cannot write into %s\n", argv[2]);
        return 1;
    }
    std::printf("level_render: wrote level_tiles.png, level_collision.png, level_objects.png\n");
    return 0;
}
