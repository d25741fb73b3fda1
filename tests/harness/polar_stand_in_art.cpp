/*
 * Paints a tile sheet and a set of single-colour pictures in memory and saves them under the gfx
 * folder of the given directory. The sheet is drawn tile by tile in art(), while the other
 * pictures go through writeSolid(), which makes the folders, fills one bitmap and saves it.
 * Nothing here initialises Allegro or its image and primitives add-ons, so that must be done
 * before art() is called.
 */
#include "polar_stand_in_art.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <sys/stat.h>

#include <cstdio>

namespace blackbox {
namespace {

// Makes a folder for each part that ends at a slash; the text after the last slash is the file
// name and is left alone. "out/gfx/a.png" gives "out", then "out/gfx", parents first because mkdir
// creates one level at a time. For a folder that already exists mkdir just fails, and the loop
// goes on.
void makeDirs(const std::string& path) {
    for (size_t pos = path.find('/'); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        mkdir(path.substr(0, pos).c_str(), 0755);
    }
}

void writeSolid(const std::string& path, int w, int h, ALLEGRO_COLOR color) {
    makeDirs(path);
    ALLEGRO_BITMAP* image = al_create_bitmap(w, h);
    al_set_target_bitmap(image);
    al_clear_to_color(color);
    al_save_bitmap(path.c_str(), image);
    al_destroy_bitmap(image);
}

}  // namespace

int art(const std::string& dir) {
    // Must come before the first al_create_bitmap: the flag affects only bitmaps created later,
    // and memory bitmaps need no display.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const std::string gfx = dir + "/gfx/";
    // Tiles: 1 open sea, 3 snow, 5 slick ice, the rest grey shades.
    makeDirs(gfx + "Tiles1.bmp");
    // 16 columns by 8 rows of 32-pixel tiles, which the 128 tiles fill exactly.
    ALLEGRO_BITMAP* sheet = al_create_bitmap(512, 256);
    al_set_target_bitmap(sheet);
    for (int t = 1; t <= 128; ++t) {
        // The remainder keeps the channels at 239 or below; shades repeat after 100 tiles, so 2
        // and 102 look alike.
        ALLEGRO_COLOR color = al_map_rgb(120 + t % 100, 130 + t % 100, 140 + t % 100);
        if (t == 1) {
            color = al_map_rgb(20, 40, 120);
        } else if (t == 3) {
            color = al_map_rgb(167, 185, 194);
        } else if (t == 5) {
            color = al_map_rgb(220, 228, 233);
        }
        // Tile numbers start at 1, the sheet's cells at 0: tile 18 is cell 17, drawn at (32, 32).
        const float x = static_cast<float>((t - 1) % 16 * 32);
        // The sheet's row of the tile: whole rows, on purpose.
        const float y = static_cast<float>((t - 1) / 16 * 32);  // NOLINT(bugprone-integer-division)
        al_draw_filled_rectangle(x, y, x + 32, y + 32, color);
    }
    al_save_bitmap((gfx + "Tiles1.bmp").c_str(), sheet);
    al_destroy_bitmap(sheet);
    for (int i = 1; i <= 11; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "tileOver_%02d.png", i);
        writeSolid(gfx + name, 32, 32, al_map_rgba(60, 60, 70, 255));
    }
    const char* santaFrames[] = {"santa/santa_idle_01.png", "santa/santa_idle_02.png",
                                 "santa/santa_idle_03.png", "santa/santa_idle_04.png",
                                 "santa/santa_idle_05.png", "santa/santa_run_01.png",
                                 "santa/santa_run_02.png",  "santa/santa_run_03.png",
                                 "santa/santa_run_04.png",  "santa/santa_fish.png"};
    for (const char* frame : santaFrames) {
        writeSolid(gfx + frame, 66, 58, al_map_rgb(200, 20, 20));
    }
    writeSolid(gfx + "santa/santa_frozen.png", 66, 58, al_map_rgb(150, 220, 255));
    writeSolid(gfx + "santa/footstep_snow_01.png", 8, 8, al_map_rgb(90, 90, 90));
    const char* others[] = {"icon_santa.png",
                            "icon_fish.png",
                            "dolphin_main.png",
                            "dolphin_reflect.png",
                            "radar_bg.png",
                            "radar_bar.png",
                            "snowflake.png",
                            "title.png",
                            "penguin/penguin_idle_01.png",
                            "penguin/penguin_idle_02.png",
                            "penguin/penguin_idle_03.png",
                            "penguin/penguin_running_01.png",
                            "penguin/penguin_running_02.png",
                            "penguin/penguin_running_03.png",
                            "penguin/penguin_running_04.png"};
    for (const char* other : others) {
        // The penguin/ names need a subfolder, which writeSolid() makes from the path.
        writeSolid(gfx + other, 40, 40, al_map_rgb(30, 30, 30));
    }
    return 0;
}

}  // namespace blackbox
