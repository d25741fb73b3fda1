#include "polar_test_support.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Creates each folder that ends at a slash, outermost first, and leaves the last component alone
// because that is the file. For "./gfx/santa/a.png" it tries ".", "./gfx" and "./gfx/santa". The
// result of mkdir is ignored, so folders that already exist do no harm.
void makeDirs(const std::string& path) {
    for (size_t pos = path.find('/'); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        mkdir(path.substr(0, pos).c_str(), 0755);
    }
}

// The order matters: the index here is the slot given to santaSlotColor, so moving an entry
// changes the colour its file is written in.
const char* const kSantaFiles[18] = {"gfx/santa/santa_idle_01.png",
                                     "gfx/santa/santa_idle_02.png",
                                     "gfx/santa/santa_idle_03.png",
                                     "gfx/santa/santa_idle_04.png",
                                     "gfx/santa/santa_idle_05.png",
                                     "gfx/santa/santa_run_01.png",
                                     "gfx/santa/santa_run_02.png",
                                     "gfx/santa/santa_run_03.png",
                                     "gfx/santa/santa_run_04.png",
                                     "gfx/santa/footstep_snow_01.png",
                                     "gfx/icon_santa.png",
                                     "gfx/icon_fish.png",
                                     "gfx/santa/santa_frozen.png",
                                     "gfx/santa/santa_fish.png",
                                     "gfx/dolphin_main.png",
                                     "gfx/dolphin_reflect.png",
                                     "gfx/radar_bg.png",
                                     "gfx/radar_bar.png"};

const char* const kOtherFiles[] = {
    "gfx/penguin/penguin_idle_01.png",    "gfx/penguin/penguin_idle_02.png",
    "gfx/penguin/penguin_idle_03.png",    "gfx/penguin/penguin_running_01.png",
    "gfx/penguin/penguin_running_02.png", "gfx/penguin/penguin_running_03.png",
    "gfx/penguin/penguin_running_04.png", "gfx/snowflake.png"};

constexpr int kFixtureSheetTiles = 128;

}  // namespace

void initAllegroForTests() {
    static bool done = false;
    if (!done) {
        al_init();
        al_init_image_addon();
        al_init_primitives_addon();
        done = true;
    }
    // Set on every call, outside the guard, so bitmaps created after it are memory bitmaps again
    // even if a test changed the flags. Memory bitmaps need no display.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ANY_32_WITH_ALPHA);
}

ALLEGRO_COLOR toAllegro(MapColor c) {
    return al_map_rgb(c.r, c.g, c.b);
}

MapColor pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return MapColor{r, g, b};
}

ALLEGRO_BITMAP* makeSolidBitmap(int w, int h, MapColor color) {
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(w, h);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    al_clear_to_color(toAllegro(color));
    al_set_target_bitmap(old);
    return bitmap;
}

void writeImage(const std::string& path, int w, int h, MapColor color, bool marker) {
    makeDirs(path);
    ALLEGRO_BITMAP* bitmap = makeSolidBitmap(w, h, color);
    if (marker) {
        ALLEGRO_BITMAP* old = al_get_target_bitmap();
        al_set_target_bitmap(bitmap);
        // The split is at w / 2 in whole pixels: for a 66 wide image, columns 0 to 32 keep the
        // colour and 33 to 65 are white.
        al_draw_filled_rectangle(w / 2, 0, w, h, al_map_rgb(255, 255, 255));
        al_set_target_bitmap(old);
    }
    al_save_bitmap(path.c_str(), bitmap);
    al_destroy_bitmap(bitmap);
}

// The low byte goes in red and the next byte, plus 100, in green: tile 300 is 0x12C, giving red 44
// and green 101.
MapColor tileColor(int tile) {
    // Blue 77 keeps every fixture tile clear of the key colours.
    return MapColor{static_cast<uint8_t>(tile & 0xFF), static_cast<uint8_t>((tile >> 8) + 100), 77};
}

// Tiles count from 1, so tile 1 is the top left cell and tile 17 starts the second row. The row
// count rounds up, and cells after the last tile stay black.
ALLEGRO_BITMAP* makeTileSheet(int tileCount) {
    const int perRow = 16;
    const int rows = (tileCount + perRow - 1) / perRow;
    ALLEGRO_BITMAP* sheet = al_create_bitmap(perRow * kCellSize, rows * kCellSize);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    for (int t = 1; t <= tileCount; ++t) {
        const float x = static_cast<float>(((t - 1) % perRow) * kCellSize);
        const float y = static_cast<float>(((t - 1) / perRow) * kCellSize);
        al_draw_filled_rectangle(x, y, x + kCellSize, y + kCellSize, toAllegro(tileColor(t)));
    }
    al_set_target_bitmap(old);
    return sheet;
}

// Slots 0 to 17 give red 20 to 190; from slot 24 the value would no longer fit the byte.
MapColor santaSlotColor(int slot) {
    return MapColor{static_cast<uint8_t>(20 + slot * 10), 40, 60};
}

MapColor overlayColor(int index) {
    return MapColor{90, static_cast<uint8_t>(30 + index * 20), 10};
}

// The name in missing must match the relative path exactly, and an empty one leaves nothing out.
// The file is only skipped, not deleted, so use a directory that does not already hold it.
void writeGameArtExcept(const std::string& directory, const std::string& missing) {
    const std::string base = directory + "/";
    if (missing != "gfx/Tiles1.bmp") {
        makeDirs(base + "gfx/Tiles1.bmp");
        ALLEGRO_BITMAP* sheet = makeTileSheet(kFixtureSheetTiles);
        al_save_bitmap((base + "gfx/Tiles1.bmp").c_str(), sheet);
        al_destroy_bitmap(sheet);
    }
    for (int i = 0; i < kOverlayCount; ++i) {
        char file[64];
        // File numbers start at 1 while overlayColor counts from 0: tileOver_01.png has the colour
        // of index 0.
        std::snprintf(file, sizeof(file), "gfx/tileOver_%02d.png", i + 1);
        if (missing != file) {
            writeImage(base + file, kCellSize, kCellSize, overlayColor(i));
        }
    }
    for (int slot = 0; slot < 18; ++slot) {
        if (missing != kSantaFiles[slot]) {
            writeImage(base + kSantaFiles[slot], 66, 58, santaSlotColor(slot), true);
        }
    }
    for (const char* file : kOtherFiles) {
        if (missing != file) {
            writeImage(base + file, 40, 48, MapColor{200, 200, 200});
        }
    }
    // The level is the shipped one: the map's tiles come from the sheet above.
    if (missing != kFirstLevelFile) {
        makeDirs(base + kFirstLevelFile);
        // Overwriting lets art be written twice into the same directory; without it copy_file
        // reports an existing target as an error.
        std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/" + kFirstLevelFile,
                                   base + kFirstLevelFile,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

void writeGameArt(const std::string& directory) {
    writeGameArtExcept(directory, "");
}

void FixtureLevel::fillTiles(int tile) {
    for (auto& row : tiles) {
        for (int16_t& cell : row) {
            cell = static_cast<int16_t>(tile);
        }
    }
}

// The code is the cell's high byte and the walls its low byte: code 0x12 over walls 0x03 stores
// 0x1203. Codes from 0x80 up make the stored int16_t negative, so mask after shifting when reading
// one back.
void FixtureLevel::setCode(int col, int row, int code) {
    const int walls = objects[row][col] & 0xFF;
    objects[row][col] = static_cast<int16_t>(static_cast<uint16_t>((code & 0xFF) << 8 | walls));
}

// Replaces all the wall bits instead of adding to them, and keeps the code. The bits are not
// masked, so they must lie within 0 to 0xFF or they would spill into the code.
void FixtureLevel::setWalls(int col, int row, int bits) {
    objects[row][col] = static_cast<int16_t>((objects[row][col] & ~0xFF) | bits);
}

std::unique_ptr<_Map> makeBlankMap() {
    auto map = std::make_unique<_Map>();
    map->maxCamX = 1280;
    map->maxCamY = 520;
    map->terrainMap = makeLevelImage();
    map->collisionMap = makeLevelImage();
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            map->terrainMap[y][x] = kColorEmpty;
            map->collisionMap[y][x] = kColorEmpty;
        }
    }
    return map;
}

// A file that cannot be opened gives no lines, the same as an empty one. A final newline adds no
// empty line, and a CR before the newline stays in the text.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::string lastLine(const std::string& path) {
    const auto lines = readLines(path);
    return lines.empty() ? std::string() : lines.back();
}
