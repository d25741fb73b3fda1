// Turns a readable level source (tools/level/*.txt) into a Tiled map the game
// plays (data/levels/*.tmj). For the first level (tools/level/level1.txt) it
// also writes the built-in level array of polar (polar/map/level_data.cpp).
//
// Usage: level_compiler SOURCE OUTPUT_CPP OUTPUT_TMJ
//        (OUTPUT_CPP "-" writes no array: only a level of 80 x 40 cells has one)
//
// Plain snow and ice next to the sea become shore tiles here, so the source
// only says where land and sea are; every other character names its tile.
// The compiler refuses a level whose art would not match its water: a cell
// beside the sea must carry water on that side.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "map/level_file.h"
#include "map/level_tables.h"

namespace {

// The built-in level's size, and a source's size without a 'size' line.
constexpr int kArrayCols = 80;
constexpr int kArrayRows = 40;
int gridCols = kArrayCols;
int gridRows = kArrayRows;

using Grid = std::vector<std::string>;

// The lines of the source that are not cells: the level's name, its size
// and where Santa starts.
struct Header {
    std::string name;
    int startX = -1;
    int startY = -1;
};

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "level_compiler: %s\n", message.c_str());
    std::exit(1);
}

// Terrain characters that shore up by themselves: the family (snow or ice)
// and the variant index that picks among the shore tiles of a side.
struct Ground {
    char family;  // 's' snow, 'i' ice
    int tile;
    int variant;
};
const std::map<char, Ground> kGround = {
    {'.', {'s', 3, 0}},  {',', {'s', 12, 1}}, {':', {'s', 14, 2}}, {'\'', {'s', 15, 3}},
    {'`', {'s', 22, 4}}, {'"', {'s', 23, 5}}, {'=', {'i', 5, 0}},  {'-', {'i', 16, 1}},
    {'_', {'i', 19, 2}}, {'+', {'i', 20, 3}}, {'!', {'i', 25, 4}},
};

// Every other tile character and its tile number.
const std::map<char, int> kFixedTiles = {
    {'~', 1},  {'o', 48}, {'O', 50}, {'%', 92}, {'&', 101}, {'<', 4},  {'>', 6},  {'F', 37},
    {'a', 51}, {'b', 52}, {'c', 65}, {'d', 66}, {'e', 63},  {'f', 64}, {'g', 62}, {'h', 60},
    {'T', 53}, {'P', 54}, {'K', 55}, {'Q', 45}, {'X', 76},  {'R', 77},
};

// Sides as bits: which neighbours are sea.
enum Side { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// Shore tiles by the sea's sides; the variant index cycles through a list.
// Columns: sides, snow tiles, ice tiles.
struct ShoreRow {
    int sides;
    std::vector<int> snow;
    std::vector<int> ice;
};
const std::vector<ShoreRow> kShore = {
    {kLeft, {2, 93, 102}, {32, 109, 111}},
    {kRight, {7, 99, 110}, {91, 112, 120}},
    {kTop, {8, 72, 74, 75}, {18}},
    {kBottom, {30, 41}, {39}},
    {kTop | kRight, {9, 80}, {21, 113}},
    {kBottom | kRight, {13, 100}, {69}},
    {kTop | kLeft, {17}, {28}},
    {kLeft | kBottom, {29}, {121}},
};

const std::map<char, int> kObjectCodes = {
    {'.', 0},  {'F', 40}, {'i', 41},  {'j', 42}, {'k', 43}, {'m', 44}, {'n', 45}, {'A', 73},
    {'B', 74}, {'C', 75}, {'L', 105}, {'0', 20}, {'1', 21}, {'2', 22}, {'3', 23}, {'4', 24},
    {'5', 25}, {'p', 5},  {'q', 6},   {'r', 10}, {'s', 7},  {'t', 8},  {'u', 11},
};

std::map<std::string, Grid> readSections(const std::string& path, Header* header) {
    std::ifstream in(path);
    if (!in) {
        fail("cannot read " + path);
    }
    std::map<std::string, Grid> sections;
    std::string line;
    Grid* current = nullptr;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("name ", 0) == 0) {
            header->name = line.substr(5);
            continue;
        }
        if (line.rfind("size ", 0) == 0) {
            if (!sections.empty() ||
                std::sscanf(line.c_str() + 5, "%d %d", &gridCols, &gridRows) != 2 ||
                gridCols < kMinLevelColumns || gridRows < kMinLevelRows ||
                gridCols > kMaxLevelSide || gridRows > kMaxLevelSide) {
                fail("line " + std::to_string(lineNo) +
                     ": size COLUMNS ROWS, before the sections, within the sizes a level may have");
            }
            continue;
        }
        if (line.rfind("start ", 0) == 0) {
            if (std::sscanf(line.c_str() + 6, "%d %d", &header->startX, &header->startY) != 2) {
                fail("line " + std::to_string(lineNo) + ": start X Y");
            }
            continue;
        }
        if (line == "tiles" || line == "objects" || line == "walls") {
            current = &sections[line];
            continue;
        }
        if (!current) {
            fail("line " + std::to_string(lineNo) + ": row before any section");
        }
        if (static_cast<int>(line.size()) != gridCols) {
            fail("line " + std::to_string(lineNo) + ": a row holds " + std::to_string(gridCols) +
                 " cells");
        }
        current->push_back(line);
    }
    for (const char* name : {"tiles", "objects", "walls"}) {
        if (static_cast<int>(sections[name].size()) != gridRows) {
            fail(std::string("section ") + name + " needs " + std::to_string(gridRows) + " rows");
        }
    }
    if (header->name.empty() || header->startX < 0) {
        fail("the source needs a 'name' line and a 'start X Y' line");
    }
    return sections;
}

bool isSeaChar(char c) {
    auto it = kFixedTiles.find(c);
    if (it == kFixedTiles.end()) {
        return false;
    }
    WaterRect rects[2];
    return waterRectsOfTile(it->second, rects) == 1 && rects[0].x1 == 0 && rects[0].y1 == 0 &&
           rects[0].x2 == 32 && rects[0].y2 == 32;
}

// The grid's right edge opens on the sea; its top and left edges are closed
// by the level's walls.
bool seaAt(const Grid& tiles, int col, int row) {
    if (col >= gridCols) {
        return true;
    }
    if (col < 0 || row < 0 || row >= gridRows) {
        return false;
    }
    return isSeaChar(tiles[row][col]);
}

int seaSides(const Grid& tiles, int col, int row) {
    return (seaAt(tiles, col - 1, row) ? kLeft : 0) | (seaAt(tiles, col + 1, row) ? kRight : 0) |
           (seaAt(tiles, col, row - 1) ? kTop : 0) | (seaAt(tiles, col, row + 1) ? kBottom : 0);
}

// The sides of a cell that its tile's water reaches.
int waterSides(int tile) {
    WaterRect rects[2];
    int n = waterRectsOfTile(tile, rects);
    int sides = 0;
    for (int i = 0; i < n; ++i) {
        const WaterRect& r = rects[i];
        sides |= (r.x1 == 0 && r.y1 == 0 && r.y2 == 32) ? kLeft : 0;
        sides |= (r.x2 == 32 && r.y1 == 0 && r.y2 == 32) ? kRight : 0;
        sides |= (r.y1 == 0 && r.x1 == 0 && r.x2 == 32) ? kTop : 0;
        sides |= (r.y2 == 32 && r.x1 == 0 && r.x2 == 32) ? kBottom : 0;
    }
    return sides;
}

std::string where(int col, int row) {
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

int tileOf(const Grid& tiles, int col, int row) {
    char c = tiles[row][col];
    int sides = seaSides(tiles, col, row);
    auto ground = kGround.find(c);
    if (ground != kGround.end()) {
        if (sides == 0) {
            return ground->second.tile;
        }
        for (const ShoreRow& shore : kShore) {
            if (shore.sides == sides) {
                const std::vector<int>& list =
                    ground->second.family == 's' ? shore.snow : shore.ice;
                return list[ground->second.variant % list.size()];
            }
        }
        fail(where(col, row) + ": land between seas on opposite sides has no shore tile");
    }
    auto fixed = kFixedTiles.find(c);
    if (fixed == kFixedTiles.end()) {
        fail(where(col, row) + std::string(": unknown tile character '") + c + "'");
    }
    if (!isSeaChar(c) && (sides & ~waterSides(fixed->second)) != 0) {
        fail(where(col, row) + ": touches the sea where its tile shows no water");
    }
    return fixed->second;
}

int objectOf(const Grid& objects, const Grid& walls, int col, int row) {
    auto code = kObjectCodes.find(objects[row][col]);
    if (code == kObjectCodes.end()) {
        fail(where(col, row) + ": unknown object character");
    }
    char w = walls[row][col];
    int bits = 0;
    if (w >= '0' && w <= '9') {
        bits = w - '0';
    } else if (w >= 'a' && w <= 'f') {
        bits = w - 'a' + 10;
    } else if (w != '.') {
        fail(where(col, row) + ": wall bits are a hex digit or '.'");
    }
    return code->second * 256 + bits;
}

void writeLayer(std::ostream& out, const char* comment, const std::vector<std::vector<int>>& layer,
                bool hex) {
    out << "    // " << comment << "\n    {\n";
    for (int row = 0; row < gridRows; ++row) {
        out << "        // row " << row << "\n        {";
        for (int col = 0; col < gridCols; ++col) {
            if (col % 10 == 0) {
                out << "\n            ";
            }
            char buf[16];
            std::snprintf(buf, sizeof buf, hex ? "0x%04x," : "%d,", layer[row][col]);
            out << buf << (col % 10 == 9 ? "" : " ");
        }
        out << "\n        },\n";
    }
    out << "    },\n";
}

void writeArray(const std::vector<std::vector<int>>& objectLayer,
                const std::vector<std::vector<int>>& tileLayer, const char* path) {
    std::ostringstream out;
    out << "// Generated by tools/level/level_compiler from tools/level/level1.txt: edit the\n"
           "// source and run tools/regenerate.sh instead of editing this file.\n"
           "// clang-format off\n"
           "#include \"map/level_data.h\"\n\n"
           "const int16_t levelData[2][40][80] = {\n";
    writeLayer(out, "object layer: object code in the high byte, wall bits in the low byte",
               objectLayer, true);
    writeLayer(out, "tile layer: tile numbers of gfx/Tiles1.bmp", tileLayer, false);
    out << "};\n// clang-format on\n";
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    if (!file) {
        fail(std::string("cannot write ") + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: level_compiler SOURCE OUTPUT_CPP OUTPUT_TMJ\n");
        return 2;
    }
    Header header;
    auto sections = readSections(argv[1], &header);
    const Grid& tiles = sections["tiles"];
    std::vector<std::vector<int>> objectLayer(gridRows, std::vector<int>(gridCols));
    std::vector<std::vector<int>> tileLayer(gridRows, std::vector<int>(gridCols));
    for (int row = 0; row < gridRows; ++row) {
        for (int col = 0; col < gridCols; ++col) {
            tileLayer[row][col] = tileOf(tiles, col, row);
            objectLayer[row][col] = objectOf(sections["objects"], sections["walls"], col, row);
        }
    }
    if (std::string(argv[2]) != "-") {
        if (gridCols != kArrayCols || gridRows != kArrayRows) {
            fail("only a level of 80 x 40 cells is written as the built-in array");
        }
        writeArray(objectLayer, tileLayer, argv[2]);
    }

    LevelLayers level;
    level.name = header.name;
    level.columns = gridCols;
    level.rows = gridRows;
    level.startX = header.startX;
    level.startY = header.startY;
    for (int row = 0; row < gridRows; ++row) {
        for (int col = 0; col < gridCols; ++col) {
            level.tiles.push_back(static_cast<int16_t>(tileLayer[row][col]));
            level.objects.push_back(static_cast<int16_t>(objectLayer[row][col]));
        }
    }
    // The map is read back as the game reads it, so a level that the game
    // would refuse is never written.
    const std::string json = levelToJson(level);
    const LevelLoad check = parseLevel(json, argv[3]);
    if (!check.ok()) {
        fail(check.message);
    }
    std::ofstream map(argv[3], std::ios::binary);
    map << json;
    if (!map) {
        fail(std::string("cannot write ") + argv[3]);
    }
    return 0;
}
