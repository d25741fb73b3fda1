#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/colors.h"
#include "map/level_image.h"
#include "platform/plain_program.h"
#include "santa/santa.h"

struct LevelLayers;
class _Penguin;
class _Santa;

constexpr int kCellSize = 32;  // pixels per side of a map cell
// The built-in level's size, which a map has until a level is loaded; a
// level file may be of any size from one window up (level_file.h).
constexpr int kMapColumns = 80;                       // cells across the level
constexpr int kMapRows = 40;                          // cells down the level
constexpr int kLevelWidth = kMapColumns * kCellSize;  // 2560 level pixels
constexpr int kLevelHeight = kMapRows * kCellSize;    // 1280 level pixels
constexpr int kOverlayCount = 11;
// A page of the tile layer on the graphics card: the built-in level's size.
constexpr int kPageColumns = 80;
constexpr int kPageRows = 40;
constexpr int kMaxTilePages = 4;

// Exit statuses of a level whose art cannot be loaded.
constexpr int kStatusTileSheetMissing = 211;
constexpr int kStatusOverlayMissing = 212;
// The tile sheet's pixels could not be read, or the colour images not allocated.
constexpr int kStatusLevelImagesFailed = 213;
// The level file cannot be played; the log says what is wrong with it.
constexpr int kStatusLevelFileBad = 214;

// The first level, relative to the data folder.
constexpr const char* kFirstLevelFile = "levels/01_ice_map.tmj";

// A new colour image of the built-in level's size, every pixel the empty colour.
LevelImage makeLevelImage();

// What laying the tiles out found.
struct TerrainCopy {
    // Every pixel came from a tile of the sheet with full alpha.
    bool everyPixelFromAnOpaqueTile = true;
};
// Lays the tile layer out into a colour image of its size from the locked
// sheet (bytes red, green, blue, alpha): tile t (from 1) is the t-th 32-pixel
// cell of the sheet, row by row; pixels no tile covers get the empty colour.
TerrainCopy copyTilesToTerrain(const ALLEGRO_LOCKED_REGION& sheet, int sheetWidth, int sheetHeight,
                               const LevelGrid& tiles, LevelImage* terrain);

// The ice map: the level's tile and object layers, the colour images that
// collision and footprint tests read, the camera, and the drawing of tiles
// and of the overlays that hide actors standing behind objects.
// Created by main after Santa, loaded once, deleted at shut-down.
class _Map {
public:
    float camX = 0;
    float camY = 0;
    float scrollDX = 0;
    float scrollDY = 0;
    int maxCamY = 0;
    int maxCamX = 0;
    int overlayCodes[kOverlayCount] = {};
    // Where Santa's sprite starts, in level pixels.
    int startX = static_cast<int>(kSantaStartX);
    int startY = static_cast<int>(kSantaStartY);
    // The level's name, from its file.
    std::string levelName;
    // The level's size in cells.
    int columns = kMapColumns;
    int rows = kMapRows;
    LevelGrid tileLayer{kMapColumns, kMapRows};
    LevelGrid objectLayer{kMapColumns, kMapRows};
    LevelImage terrainMap;
    LevelImage collisionMap;
    ALLEGRO_BITMAP* tileSheet = nullptr;
    // The tile layer drawn once, on the graphics card, in pages of up to
    // kPageColumns x kPageRows cells (the built-in level is one page): the
    // view's tiles then go as a copy from each page it shows (at most four)
    // instead of a thousand small draws, which a software renderer pays for
    // one by one. Made only for a level with a tile in every cell and every
    // pixel opaque, and only with a window: the page the level starts in
    // after loading (buildLevelTiles), so the start screen shows sooner, the
    // others when the view first reaches them; the pages the view left
    // longest ago go when a fifth is needed.
    struct TilePage {
        ALLEGRO_BITMAP* image = nullptr;
        unsigned lastUsed = 0;
    };
    std::vector<TilePage> tilePages;
    unsigned tilePageClock = 0;
    // How the last drawTiles laid the view down: copied from the pages
    // (every pixel of them is opaque, so the copy is what any blender draws),
    // drawn from them where the driver cannot copy, or drawn cell by cell.
    enum class TileDrawing { kByCell, kCopied, kDrawn };
    TileDrawing lastTileDrawing = TileDrawing::kByCell;
    // The level qualifies for the pages (and the card took the first).
    bool levelTilesQualify = false;
    ALLEGRO_BITMAP* overlayImages[kOverlayCount] = {};
    // Draws the view from the pages where they cannot be copied: the
    // library's own program would decide per pixel what a plain texture
    // needs, across the whole window.
    PlainProgram tilesProgram{PlainProgram::Kind::kTextured};

    _Map() = default;
    _Map(const _Map&) = delete;
    _Map& operator=(const _Map&) = delete;
    virtual ~_Map();

    // Loads the first level's file; a level that cannot be played ends the
    // game with its message in the log. Leaves no drawing target that the
    // caller can rely on.
    int loadLevel(int level);
    // Reads a level file and builds the map from it: 0, or
    // kStatusLevelFileBad with what is wrong in *message (nothing is logged,
    // and the map is left as it was).
    int loadLevelFile(const std::string& path, std::string* message);
    // Puts the camera where the level starts and gives Santa's screen
    // position there: the camera as close to placing him at
    // (kSantaStartX, kSantaStartY) on screen as its limits allow.
    void placeAtStart(float* santaX, float* santaY);
    // Loads the art and builds everything from the given object and tile
    // layers of the built-in level's size.
    int loadLayers(const int16_t objects[kMapRows][kMapColumns],
                   const int16_t tiles[kMapRows][kMapColumns]);
    // The same from a level of any size (level_file.h); its start and name too.
    int loadLayers(const LevelLayers& level);
    int levelWidth() const { return columns * kCellSize; }
    int levelHeight() const { return rows * kCellSize; }

    // Makes the page of tiles the level starts in where the level qualifies;
    // drawTiles makes the pages it needs at the latest. True when it exists.
    // The current display must be the window's.
    bool buildLevelTiles();
    // The page of tiles at (pageCol, pageRow) in pages, made when missing;
    // null when the card cannot hold it.
    ALLEGRO_BITMAP* tilePage(int pageCol, int pageRow);
    int tilePagesMade() const;
    // The ground tiles of the view into the current target, from the whole
    // level's image where there is one; cell by cell otherwise, or when the
    // camera's half-pixel position places the first column or row apart from
    // the others. The pixels are the same either way.
    void drawTiles();
    // The same, always cell by cell.
    void drawTilesByCell();
    void drawOverPenguin(const _Penguin* penguin);
    void drawOverSanta(const _Santa* santa);

    // The object code of a cell (the high byte as a signed byte); cells off
    // the grid hold none.
    int objectCode(int col, int row) const;
    // Colour image lookups; points off the level read as the empty colour.
    MapColor collisionAt(int x, int y) const;
    MapColor terrainAt(int x, int y) const;

private:
    void releaseTilePages();
    void loadArt();
    void renderTerrain();
    void buildCollision();
    void drawOverlaysAt(float px, float py);
};

// Every float-to-cell conversion truncates toward zero.
inline int cellOf(float levelPixel) {
    return static_cast<int>(levelPixel / kCellSize);
}

extern _Map* pMap;
