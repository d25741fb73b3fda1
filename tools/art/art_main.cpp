// Draws every picture the two games read and writes it under an output
// folder laid out like data/: gfx/... for polar, res/... for typist.
//
// Usage: art_generator OUTPUT_DIR
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "sprites.h"
#include "tiles.h"
#include "titles.h"

namespace {

std::string outDir;

void save(const Canvas& c, const std::string& relPath) {
    std::filesystem::path p = std::filesystem::path(outDir) / relPath;
    std::filesystem::create_directories(p.parent_path());
    // Transparent pixels keep the outline's colour, never pure black.
    saveCanvas(c, p.string(), pal::kOutline);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: art_generator OUTPUT_DIR\n");
        return 2;
    }
    outDir = argv[1];
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "art_generator: Allegro did not start\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);

    save(makeTileSheet(), "gfx/Tiles1.bmp");
    save(makeWallTiles(), "gfx/walls.png");
    auto overlays = makeOverlays();
    for (size_t i = 0; i < overlays.size(); ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "gfx/tileOver_%02d.png", static_cast<int>(i + 1));
        save(overlays[i], name);
    }
    for (const auto& [path, canvas] : makeSprites()) {
        save(canvas, path);
    }
    for (const auto& [path, canvas] : makeTitles()) {
        save(canvas, path);
    }
    return 0;
}
