#include "map/map.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "map/level_file.h"
#include "map/level_tables.h"
#include "map/level_tiles.h"
#include "penguins/penguin_system.h"
#include "platform/bmp_file.h"
#include "platform/game_log.h"
#include "platform/large_pages.h"
#include "santa/santa.h"

_Map* pMap = nullptr;

namespace {

constexpr const char* kTileSheetFile = "gfx/Tiles1.bmp";

// The overlay images in drawing order with the object code each one covers.
struct OverlayEntry {
    const char* file;
    int code;
};
constexpr OverlayEntry kOverlays[kOverlayCount] = {
    // file                   code
    {"gfx/tileOver_01.png", 40}, {"gfx/tileOver_02.png", 41}, {"gfx/tileOver_03.png", 42},
    {"gfx/tileOver_04.png", 73}, {"gfx/tileOver_05.png", 74}, {"gfx/tileOver_06.png", 105},
    {"gfx/tileOver_07.png", 75}, {"gfx/tileOver_08.png", 43}, {"gfx/tileOver_09.png", 44},
    {"gfx/tileOver_10.png", 45}, {"gfx/tileOver_11.png", 46},
};

// Overlay codes of height class 1 also hide an actor one row lower, class 2
// one and two rows lower.
constexpr int kHeightClass1 = 70;
constexpr int kHeightClass2 = 100;

// The window shows 40 columns; the lowest 40 level rows (open sea) never
// scroll into view, hence 760 rather than the window's 720.
constexpr int kCameraFloorHeight = 760;

// Wall strips along a cell's edges, filled in this order; bits count from 1
// as isBitSet takes them.
struct WallEntry {
    int bit;
    WaterRect strip;
};
constexpr WallEntry kWalls[] = {
    // bit  strip
    {1, {0, 0, 32, 4}},    // top
    {2, {0, 0, 4, 32}},    // left
    {4, {28, 0, 32, 32}},  // right
    {3, {0, 28, 32, 32}},  // bottom
};

void fillRect(MapColor (*image)[kLevelWidth], int x0, int y0, const WaterRect& rect,
              MapColor color) {
    for (int y = y0 + rect.y1; y < y0 + rect.y2; ++y) {
        for (int x = x0 + rect.x1; x < x0 + rect.x2; ++x) {
            image[y][x] = color;
        }
    }
}

// Where tile t (from 1) lies on a sheet of the given width: tiles run row by
// row, as many to a row as the sheet is wide; the row is a whole-number
// division.
struct TileOrigin {
    int x, y;
};
TileOrigin tileOrigin(int sheetWidth, int tile) {
    const int offset = (tile - 1) * kCellSize;
    return {offset % sheetWidth, offset / sheetWidth * kCellSize};
}

void tileSource(ALLEGRO_BITMAP* sheet, int tile, float* sx, float* sy) {
    const TileOrigin origin = tileOrigin(al_get_bitmap_width(sheet), tile);
    *sx = static_cast<float>(origin.x);
    *sy = static_cast<float>(origin.y);
}

}  // namespace

// The level's ground as the tiles lay it out: each cell with a tile gets the
// tile's pixels from the sheet (a plain copy, as drawing an opaque tile
// without blending gives); pixels no tile covers (cells without one, or
// the part of a tile past the sheet's edge) keep the empty colour.
TerrainCopy copyTilesToTerrain(const ALLEGRO_LOCKED_REGION& sheet, int sheetWidth, int sheetHeight,
                               const int16_t (&tiles)[kMapRows][kMapColumns],
                               MapColor (*terrain)[kLevelWidth]) {
    constexpr int kPixelBytes = 4;
    constexpr int kAlpha = 3;
    constexpr uint8_t kOpaque = 0xFF;
    TerrainCopy copy;
    for (int row = 0; row < kMapRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            const int tile = tiles[row][col];
            int sx = 0;
            int sy = 0;
            int width = 0;
            int height = 0;
            if (tile >= 1) {
                const TileOrigin origin = tileOrigin(sheetWidth, tile);
                sx = origin.x;
                sy = origin.y;
                width = std::max(0, std::min(kCellSize, sheetWidth - sx));
                height = std::max(0, std::min(kCellSize, sheetHeight - sy));
            }
            const bool whole = width == kCellSize && height == kCellSize;
            copy.everyPixelFromAnOpaqueTile = copy.everyPixelFromAnOpaqueTile && whole;
            for (int y = 0; y < kCellSize; ++y) {
                MapColor* target =
                    terrain[row * kCellSize + y] + static_cast<std::ptrdiff_t>(col) * kCellSize;
                const auto* source = static_cast<const uint8_t*>(sheet.data) +
                                     static_cast<std::ptrdiff_t>(sy + y) * sheet.pitch +
                                     static_cast<std::ptrdiff_t>(sx) * kPixelBytes;
                const int copied = y < height ? width : 0;
                uint8_t alphaOfAll = kOpaque;
                for (int x = 0; x < copied; ++x) {
                    target[x] = MapColor{source[0], source[1], source[2]};
                    alphaOfAll &= source[kAlpha];
                    source += kPixelBytes;
                }
                std::fill(target + copied, target + kCellSize, kColorEmpty);
                copy.everyPixelFromAnOpaqueTile =
                    copy.everyPixelFromAnOpaqueTile && alphaOfAll == kOpaque;
            }
        }
    }
    return copy;
}

// Each colour image is about 10 MB that is written once, straight after it is
// made. Backed by large pages where the system offers them, it takes a
// handful of page faults instead of thousands.
LevelImage makeLevelImage() {
    constexpr size_t kBytes = sizeof(MapColor) * kLevelWidth * kLevelHeight;
    constexpr size_t kRounded = (kBytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* memory = allocateLargePageBlock(kRounded);
    if (memory == nullptr) {
        writeLog("Could not allocate the map's colour images", kStatusLevelImagesFailed);
    }
    adviseLargePages(memory, kRounded);
    return LevelImage(static_cast<MapColor(*)[kLevelWidth]>(memory));
}

void LevelImageDeleter::operator()(MapColor (*image)[kLevelWidth]) const {
    freeLargePageBlock(image);
}

_Map::~_Map() {
    if (tileSheet != nullptr) {
        al_destroy_bitmap(tileSheet);
    }
    if (imgLevelTiles != nullptr) {
        al_destroy_bitmap(imgLevelTiles);
    }
    for (ALLEGRO_BITMAP*& image : overlayImages) {
        if (image != nullptr) {
            al_destroy_bitmap(image);
            image = nullptr;
        }
    }
    writeLog("Map deleted successfully", 0);
}

int _Map::loadLevel(int /*level*/) {
    std::string message;
    const int status = loadLevelFile(kFirstLevelFile, &message);
    if (status != 0) {
        writeLog(message.c_str(), status);
    }
    return status;
}

int _Map::loadLevelFile(const std::string& path, std::string* message) {
    const LevelLoad load = readLevelFile(path);
    if (!load.ok()) {
        *message = load.message;
        return kStatusLevelFileBad;
    }
    const LevelLayers& level = load.level;
    if (level.columns != kMapColumns || level.rows != kMapRows) {
        *message = path + ": the game plays levels of 80 x 40 cells";
        return kStatusLevelFileBad;
    }
    static int16_t objects[kMapRows][kMapColumns];
    static int16_t tiles[kMapRows][kMapColumns];
    std::memcpy(objects, level.objects.data(), sizeof objects);
    std::memcpy(tiles, level.tiles.data(), sizeof tiles);
    startX = level.startX;
    startY = level.startY;
    levelName = level.name;
    return loadLayers(objects, tiles);
}

void _Map::placeAtStart(float* santaX, float* santaY) {
    camX = static_cast<float>(std::clamp(startX - static_cast<int>(kSantaStartX), 0, maxCamX));
    camY = static_cast<float>(
        std::clamp(startY - static_cast<int>(kSantaStartY), 0, std::max(0, maxCamY)));
    *santaX = static_cast<float>(startX) - camX;
    *santaY = static_cast<float>(startY) - camY;
}

int _Map::loadLayers(const int16_t objects[kMapRows][kMapColumns],
                     const int16_t tiles[kMapRows][kMapColumns]) {
    loadArt();
    std::memcpy(tileLayer, tiles, sizeof(tileLayer));
    std::memcpy(objectLayer, objects, sizeof(objectLayer));
    maxCamX = (kMapColumns - kWindowColumns) * kCellSize;
    maxCamY = kMapRows * kCellSize - kCameraFloorHeight;
    renderTerrain();
    buildCollision();
    return 0;
}

void _Map::loadArt() {
    // A level without its art cannot be played; the log names the file.
    char message[128];
    // A sheet cut short would load with black rows, and black is wall.
    tileSheet = bmpFileIsShort(kTileSheetFile) ? nullptr : al_load_bitmap(kTileSheetFile);
    if (tileSheet == nullptr) {
        std::snprintf(message, sizeof(message), "Unable to load %s", kTileSheetFile);
        writeLog(message, kStatusTileSheetMissing);
    }
    for (int i = 0; i < kOverlayCount; ++i) {
        overlayCodes[i] = kOverlays[i].code;
        overlayImages[i] = al_load_bitmap(kOverlays[i].file);
        if (overlayImages[i] == nullptr) {
            std::snprintf(message, sizeof(message), "Unable to load %s", kOverlays[i].file);
            writeLog(message, kStatusOverlayMissing);
        }
    }
}

// Lays every tile's pixels straight from the locked tile sheet into
// terrainMap: nothing is drawn and nothing is read back from the graphics
// card.
void _Map::renderTerrain() {
    // The sheet read once, bytes red, green, blue, alpha.
    ALLEGRO_LOCKED_REGION* sheet =
        tileSheet != nullptr
            ? al_lock_bitmap(tileSheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY)
            : nullptr;
    if (sheet == nullptr) {
        writeLog("Could not read the pixels of gfx/Tiles1.bmp", kStatusLevelImagesFailed);
        return;
    }
    terrainMap = makeLevelImage();
    const TerrainCopy copy =
        copyTilesToTerrain(*sheet, al_get_bitmap_width(tileSheet), al_get_bitmap_height(tileSheet),
                           tileLayer, terrainMap.get());
    al_unlock_bitmap(tileSheet);
    // When every pixel comes from an opaque tile, terrainMap holds the tile
    // layer exactly as drawTiles draws it; with a window it goes to the
    // graphics card once, when first needed.
    levelTilesPending = copy.everyPixelFromAnOpaqueTile && al_get_current_display() != nullptr &&
                        (al_get_new_bitmap_flags() & ALLEGRO_MEMORY_BITMAP) == 0;
    al_set_target_bitmap(nullptr);
}

// The collision image is the terrain with solid water shapes and black wall
// strips laid over it. Every rectangle lies inside its own cell and walls come
// after water, so black always covers blue.
void _Map::buildCollision() {
    // A copy of the terrain, then the water and walls on top.
    collisionMap = makeLevelImage();
    std::memcpy(collisionMap.get(), terrainMap.get(),
                sizeof(MapColor) * kLevelWidth * kLevelHeight);
    for (int row = 0; row < kMapRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            const int x0 = col * kCellSize;
            const int y0 = row * kCellSize;
            WaterRect water[2];
            const int waterCount = waterRectsOfTile(tileLayer[row][col], water);
            for (int i = 0; i < waterCount; ++i) {
                fillRect(collisionMap.get(), x0, y0, water[i], kColorWater);
            }
            const int walls = objectLayer[row][col] & 0xFF;
            for (const WallEntry& wall : kWalls) {
                if (isBitSet(walls, wall.bit)) {
                    fillRect(collisionMap.get(), x0, y0, wall.strip, kColorWall);
                }
            }
        }
    }
}

bool _Map::buildLevelTiles() {
    if (!levelTilesPending) {
        return imgLevelTiles != nullptr;
    }
    levelTilesPending = false;
    imgLevelTiles = makeLevelTilesImage(terrainMap.get());
    return imgLevelTiles != nullptr;
}

void _Map::drawTiles() {
    buildLevelTiles();
    const TileLayout layout = tileLayout(camX, camY);
    if (imgLevelTiles == nullptr || !layout.uniform) {
        drawTilesByCell();
        lastTileDrawing = TileDrawing::kByCell;
        return;
    }
    if (layout.lastCol < layout.firstCol || layout.lastRow < layout.firstRow) {
        return;
    }
    const int sx = layout.firstCol * kCellSize;
    const int sy = layout.firstRow * kCellSize;
    const int width = (layout.lastCol - layout.firstCol + 1) * kCellSize;
    const int height = (layout.lastRow - layout.firstRow + 1) * kCellSize;
    const float dx = 32.0f * (layout.firstCol - layout.c0) + layout.ox;
    const float dy = 32.0f * (layout.firstRow - layout.r0) + layout.oy;
    if (copyOpaqueRegion(imgLevelTiles, sx, sy, width, height, static_cast<int>(dx),
                         static_cast<int>(dy))) {
        lastTileDrawing = TileDrawing::kCopied;
        return;
    }
    lastTileDrawing = TileDrawing::kDrawn;
    const bool plain = tilesProgram.use();
    al_draw_bitmap_region(imgLevelTiles, static_cast<float>(sx), static_cast<float>(sy),
                          static_cast<float>(width), static_cast<float>(height), dx, dy, 0);
    if (plain) {
        PlainProgram::done();
    }
}

void _Map::drawTilesByCell() {
    al_hold_bitmap_drawing(true);
    const float fx = camX / kCellSize;
    const float fy = camY / kCellSize;
    const int c0 = static_cast<int>(fx);
    const int r0 = static_cast<int>(fy);
    for (int r = r0; r < fy + kVisibleRowSpan; ++r) {
        for (int c = c0; c < fx + kWindowColumns; ++c) {
            if (r < 0 || r >= kMapRows || c < 0 || c >= kMapColumns) {
                continue;  // only a camera outside its limits looks off the grid
            }
            const int tile = tileLayer[r][c];
            if (tile < 1) {
                continue;
            }
            float sx = 0;
            float sy = 0;
            tileSource(tileSheet, tile, &sx, &sy);
            const float x = std::round(32.0f * (c - c0) - (fx - c0) * 32.0f);
            const float y = std::round(32.0f * (r - r0) - (fy - r0) * 32.0f);
            al_draw_bitmap_region(tileSheet, sx, sy, kCellSize, kCellSize, x, y, 0);
        }
    }
    al_hold_bitmap_drawing(false);
}

int _Map::objectCode(int col, int row) const {
    if (col < 0 || col >= kMapColumns || row < 0 || row >= kMapRows) {
        return 0;
    }
    return static_cast<int8_t>((static_cast<uint16_t>(objectLayer[row][col]) >> 8) & 0xFF);
}

MapColor _Map::collisionAt(int x, int y) const {
    if (x < 0 || x >= kLevelWidth || y < 0 || y >= kLevelHeight || !collisionMap) {
        return kColorEmpty;
    }
    return collisionMap[y][x];
}

MapColor _Map::terrainAt(int x, int y) const {
    if (x < 0 || x >= kLevelWidth || y < 0 || y >= kLevelHeight || !terrainMap) {
        return kColorEmpty;
    }
    return terrainMap[y][x];
}

void _Map::drawOverPenguin(const _Penguin* penguin) {
    drawOverlaysAt(penguin->x + 20, penguin->y + 42);
}

void _Map::drawOverSanta(const _Santa* santa) {
    drawOverlaysAt(camX + santa->x + 32, camY + santa->y + 59);
}

// An overlay cell hides an actor whose reference cell is in its row and at
// most one column away; taller objects reach one or two rows further down.
void _Map::drawOverlaysAt(float px, float py) {
    const int c = cellOf(px);
    const int r = cellOf(py);
    const int columns[3] = {c, c - 1, c + 1};
    for (int i = 0; i < kOverlayCount; ++i) {
        const int code = overlayCodes[i];
        const int rowsUp = code >= kHeightClass2 ? 2 : (code >= kHeightClass1 ? 1 : 0);
        for (int up = 0; up <= rowsUp; ++up) {
            const int row = r - up;
            for (int col : columns) {
                if (objectCode(col, row) == code) {
                    al_draw_bitmap(overlayImages[i], static_cast<float>(col * kCellSize) - camX,
                                   static_cast<float>(row * kCellSize) - camY, 0);
                }
            }
        }
    }
}
