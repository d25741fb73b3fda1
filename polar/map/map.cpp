#include "map/map.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "map/level_file.h"
#include "map/level_tables.h"
#include "map/level_tiles.h"
#include "penguins/penguin_system.h"
#include "platform/bmp_file.h"
#include "platform/game_log.h"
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

void fillRect(LevelImage::Block* block, const WaterRect& rect, MapColor color) {
    for (int y = rect.y1; y < rect.y2; ++y) {
        for (int x = rect.x1; x < rect.x2; ++x) {
            (*block)[y * kCellSize + x] = color;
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
// the part of a tile past the sheet's edge) keep the empty colour. Every
// cell of one tile shares that tile's block.
TerrainCopy copyTilesToTerrain(const ALLEGRO_LOCKED_REGION& sheet, int sheetWidth, int sheetHeight,
                               const LevelGrid& tiles, LevelImage* terrain) {
    constexpr int kPixelBytes = 4;
    constexpr int kAlpha = 3;
    constexpr uint8_t kOpaque = 0xFF;
    TerrainCopy copy;
    *terrain = LevelImage(tiles.columns(), tiles.rows(), kColorEmpty);
    struct TileBlock {
        std::shared_ptr<LevelImage::Block> block;
        bool whole;
    };
    std::map<int, TileBlock> blocks;
    const auto blockOf = [&](int tile) -> const TileBlock& {
        const auto found = blocks.find(tile);
        if (found != blocks.end()) {
            return found->second;
        }
        auto block = std::make_shared<LevelImage::Block>();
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
        bool whole = width == kCellSize && height == kCellSize;
        for (int y = 0; y < kCellSize; ++y) {
            MapColor* target = block->data() + y * kCellSize;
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
            whole = whole && alphaOfAll == kOpaque;
        }
        return blocks.emplace(tile, TileBlock{std::move(block), whole}).first->second;
    };
    for (int row = 0; row < tiles.rows(); ++row) {
        for (int col = 0; col < tiles.columns(); ++col) {
            const TileBlock& tile = blockOf(tiles[row][col]);
            copy.everyPixelFromAnOpaqueTile = copy.everyPixelFromAnOpaqueTile && tile.whole;
            terrain->setCell(col, row, tile.block);
        }
    }
    return copy;
}

LevelImage makeLevelImage() {
    return LevelImage(kMapColumns, kMapRows, kColorEmpty);
}

_Map::~_Map() {
    if (tileSheet != nullptr) {
        al_destroy_bitmap(tileSheet);
    }
    releaseTilePages();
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
    return loadLayers(load.level);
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
    LevelLayers level;
    level.columns = kMapColumns;
    level.rows = kMapRows;
    level.tiles.assign(&tiles[0][0], &tiles[0][0] + kMapColumns * kMapRows);
    level.objects.assign(&objects[0][0], &objects[0][0] + kMapColumns * kMapRows);
    level.startX = startX;
    level.startY = startY;
    level.name = levelName;
    return loadLayers(level);
}

int _Map::loadLayers(const LevelLayers& level) {
    if (tileSheet == nullptr) {
        loadArt();
    }
    releaseTilePages();
    columns = level.columns;
    rows = level.rows;
    tileLayer.assign(level.tiles, columns, rows);
    objectLayer.assign(level.objects, columns, rows);
    startX = level.startX;
    startY = level.startY;
    levelName = level.name;
    maxCamX = std::max(0, (columns - kWindowColumns) * kCellSize);
    maxCamY = std::max(0, rows * kCellSize - kCameraFloorHeight);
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
    const TerrainCopy copy =
        copyTilesToTerrain(*sheet, al_get_bitmap_width(tileSheet), al_get_bitmap_height(tileSheet),
                           tileLayer, &terrainMap);
    al_unlock_bitmap(tileSheet);
    // When every pixel comes from an opaque tile, terrainMap holds the tile
    // layer exactly as drawTiles draws it; with a window it goes to the
    // graphics card once, when first needed.
    levelTilesQualify = copy.everyPixelFromAnOpaqueTile && al_get_current_display() != nullptr &&
                        (al_get_new_bitmap_flags() & ALLEGRO_MEMORY_BITMAP) == 0;
    al_set_target_bitmap(nullptr);
}

// The collision image is the terrain with solid water shapes and black wall
// strips laid over it. Every rectangle lies inside its own cell and walls come
// after water, so black always covers blue. Cells of the same ground, tile
// and walls share one block.
void _Map::buildCollision() {
    collisionMap = LevelImage(columns, rows, kColorEmpty);
    std::map<std::tuple<const LevelImage::Block*, int, int>, std::shared_ptr<LevelImage::Block>>
        blocks;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const LevelImage::Block& ground = terrainMap.cell(col, row);
            const int tile = tileLayer[row][col];
            const int walls = objectLayer[row][col] & 0xFF;
            std::shared_ptr<LevelImage::Block>& block = blocks[{&ground, tile, walls}];
            if (!block) {
                block = std::make_shared<LevelImage::Block>(ground);
                WaterRect water[2];
                const int waterCount = waterRectsOfTile(tile, water);
                for (int i = 0; i < waterCount; ++i) {
                    fillRect(block.get(), water[i], kColorWater);
                }
                for (const WallEntry& wall : kWalls) {
                    if (isBitSet(walls, wall.bit)) {
                        fillRect(block.get(), wall.strip, kColorWall);
                    }
                }
            }
            collisionMap.setCell(col, row, block);
        }
    }
}

void _Map::releaseTilePages() {
    for (TilePage& page : tilePages) {
        if (page.image != nullptr) {
            al_destroy_bitmap(page.image);
        }
    }
    tilePages.clear();
}

int _Map::tilePagesMade() const {
    int made = 0;
    for (const TilePage& page : tilePages) {
        made += page.image != nullptr;
    }
    return made;
}

ALLEGRO_BITMAP* _Map::tilePage(int pageCol, int pageRow) {
    const int across = (columns + kPageColumns - 1) / kPageColumns;
    const size_t index = static_cast<size_t>(pageRow) * across + pageCol;
    if (tilePages.empty()) {
        const int down = (rows + kPageRows - 1) / kPageRows;
        tilePages.resize(static_cast<size_t>(across) * down);
    }
    TilePage& page = tilePages[index];
    page.lastUsed = ++tilePageClock;
    if (page.image != nullptr) {
        return page.image;
    }
    // The pages the view has not used for longest go first: a view covers at
    // most four, each page being larger than the window.
    int made = tilePagesMade();
    while (made >= kMaxTilePages) {
        TilePage* oldest = nullptr;
        for (TilePage& other : tilePages) {
            if (other.image != nullptr &&
                (oldest == nullptr || other.lastUsed < oldest->lastUsed)) {
                oldest = &other;
            }
        }
        al_destroy_bitmap(oldest->image);
        oldest->image = nullptr;
        --made;
    }
    const int col0 = pageCol * kPageColumns;
    const int row0 = pageRow * kPageRows;
    page.image = makeLevelTilesImage(terrainMap, col0, row0, std::min(kPageColumns, columns - col0),
                                     std::min(kPageRows, rows - row0));
    return page.image;
}

bool _Map::buildLevelTiles() {
    if (!levelTilesQualify) {
        return false;
    }
    // The page the level starts in is made before play; others when the
    // view first reaches them.
    float santaX = 0;
    float santaY = 0;
    const float savedX = camX;
    const float savedY = camY;
    placeAtStart(&santaX, &santaY);
    const int pageCol = cellOf(camX) / kPageColumns;
    const int pageRow = cellOf(camY) / kPageRows;
    camX = savedX;
    camY = savedY;
    // A card that cannot hold a page gets the tiles cell by cell from now on.
    levelTilesQualify = tilePage(pageCol, pageRow) != nullptr;
    return levelTilesQualify;
}

void _Map::drawTiles() {
    const TileLayout layout = tileLayout(camX, camY, columns, rows);
    if (!levelTilesQualify || !layout.uniform) {
        drawTilesByCell();
        lastTileDrawing = TileDrawing::kByCell;
        return;
    }
    if (layout.lastCol < layout.firstCol || layout.lastRow < layout.firstRow) {
        return;
    }
    // Every page the view reaches, made first, so that a page that cannot be
    // made sends the whole view cell by cell.
    struct Piece {
        ALLEGRO_BITMAP* image;
        int sx, sy, width, height;
        float dx, dy;
    };
    std::vector<Piece> pieces;
    for (int pageRow = layout.firstRow / kPageRows; pageRow <= layout.lastRow / kPageRows;
         ++pageRow) {
        for (int pageCol = layout.firstCol / kPageColumns; pageCol <= layout.lastCol / kPageColumns;
             ++pageCol) {
            ALLEGRO_BITMAP* page = tilePage(pageCol, pageRow);
            if (page == nullptr) {
                levelTilesQualify = false;
                drawTilesByCell();
                lastTileDrawing = TileDrawing::kByCell;
                return;
            }
            const int firstCol = std::max(layout.firstCol, pageCol * kPageColumns);
            const int lastCol = std::min(layout.lastCol, pageCol * kPageColumns + kPageColumns - 1);
            const int firstRow = std::max(layout.firstRow, pageRow * kPageRows);
            const int lastRow = std::min(layout.lastRow, pageRow * kPageRows + kPageRows - 1);
            pieces.push_back(
                {page, (firstCol - pageCol * kPageColumns) * kCellSize,
                 (firstRow - pageRow * kPageRows) * kCellSize, (lastCol - firstCol + 1) * kCellSize,
                 (lastRow - firstRow + 1) * kCellSize, 32.0f * (firstCol - layout.c0) + layout.ox,
                 32.0f * (firstRow - layout.r0) + layout.oy});
        }
    }
    bool copied = true;
    for (const Piece& piece : pieces) {
        copied =
            copied && copyOpaqueRegion(piece.image, piece.sx, piece.sy, piece.width, piece.height,
                                       static_cast<int>(piece.dx), static_cast<int>(piece.dy));
    }
    if (copied) {
        lastTileDrawing = TileDrawing::kCopied;
        return;
    }
    // The driver copies all or nothing, so nothing was copied.
    lastTileDrawing = TileDrawing::kDrawn;
    const bool plain = tilesProgram.use();
    for (const Piece& piece : pieces) {
        al_draw_bitmap_region(piece.image, static_cast<float>(piece.sx),
                              static_cast<float>(piece.sy), static_cast<float>(piece.width),
                              static_cast<float>(piece.height), piece.dx, piece.dy, 0);
    }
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
            if (r < 0 || r >= rows || c < 0 || c >= columns) {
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
    if (col < 0 || col >= columns || row < 0 || row >= rows) {
        return 0;
    }
    return static_cast<int8_t>((static_cast<uint16_t>(objectLayer[row][col]) >> 8) & 0xFF);
}

MapColor _Map::collisionAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= collisionMap.width() || y >= collisionMap.height()) {
        return kColorEmpty;
    }
    return collisionMap.at(x, y);
}

MapColor _Map::terrainAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= terrainMap.width() || y >= terrainMap.height()) {
        return kColorEmpty;
    }
    return terrainMap.at(x, y);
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
    const int nearColumns[3] = {c, c - 1, c + 1};
    for (int i = 0; i < kOverlayCount; ++i) {
        const int code = overlayCodes[i];
        const int rowsUp = code >= kHeightClass2 ? 2 : (code >= kHeightClass1 ? 1 : 0);
        for (int up = 0; up <= rowsUp; ++up) {
            const int row = r - up;
            for (int col : nearColumns) {
                if (objectCode(col, row) == code) {
                    al_draw_bitmap(overlayImages[i], static_cast<float>(col * kCellSize) - camX,
                                   static_cast<float>(row * kCellSize) - camY, 0);
                }
            }
        }
    }
}
