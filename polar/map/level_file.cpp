/*
 * Turns the JSON text of a Tiled map into the game's tile and object layers, refuses a map the
 * game could not play, and writes layers back out as such a map. Text goes through the JSON parser
 * into a tree, from the tree through Reader into LevelLayers, and then through checkLevel, which
 * looks at what the cells mean together. Each stage runs only when the one before found no fault,
 * and a fault travels as text, with empty text meaning success. Ground tiles fill one array; walls
 * and objects share the other, walls in the low byte and object codes in the high byte, so each
 * writer must keep the other's half. The writer and the reader have to agree on layer names, image
 * names and tile numbering.
 */
#include "map/level_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "map/level_tables.h"

namespace {

using Json = nlohmann::json;

// Side of a cell in pixels: the only tile size a map may declare, the divisor from object
// positions to cells, and the full extent of a tile's water rectangles.
constexpr int kCell = 32;
constexpr const char* kGroundLayer = "ground";
constexpr const char* kWallsLayer = "walls";
// Tilesets are matched by the file name of their image, upper and lower case included. The folder
// and the tileset's own name play no part.
constexpr const char* kTileSheetImage = "Tiles1.bmp";
constexpr const char* kWallsImage = "walls.png";
// Tiled keeps a tile's flips in the top bits of its number.
constexpr uint64_t kFlipBits = 0xF0000000u;
// The largest 32-bit tile number. Object ids are held to the same limit.
constexpr uint64_t kMaxGid = 0xFFFFFFFFu;

// Where Santa's feet are on his sprite, from its top-left corner.
constexpr int kStartFeetX = 32;
constexpr int kStartFeetY = 56;

// Sides of a cell, as bits.
enum Side { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// The parser's own events, with the place of a syntax error kept: Tiled
// users get the line to look at.
class DomWithPlace {
public:
    // The builder keeps a reference to result, so that must outlive this object. The false keeps
    // the builder from throwing on errors.
    explicit DomWithPlace(Json& result) : dom_(result, false) {}
    // These forwards must keep the names and signatures of the library's SAX interface. Each hands
    // on the builder's answer, and a false stops the parse.
    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return dom_.number_float(value, text);
    }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t count) { return dom_.start_object(count); }
    bool key(std::string& value) { return dom_.key(value); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t count) { return dom_.start_array(count); }
    bool end_array() { return dom_.end_array(); }
    // Not forwarded to the builder: the place and the text are kept here, and returning false
    // makes sax_parse return false too.
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        failedAt = position;
        what = error.what();
        return false;
    }
    // Meaningful only after a parse error; it stays 0 otherwise.
    std::size_t failedAt = 0;
    std::string what;

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

int lineOf(std::string_view text, std::size_t position) {
    // The parser can stop beyond the last character when the text ends too early; without the
    // limit the count would run off the text.
    position = std::min(position, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + position, '\n'));
}

// An integer member within [low, high]; false when absent, not a whole
// number or out of range.
bool intMember(const Json& object, const char* name, long long low, long long high,
               long long* out) {
    // find gives end() on a value that is no object, so such a value reads as one without the
    // member. A number written 32.0 is held as a float and is refused as well.
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) {
        return false;
    }
    // An unsigned value may be too large for long long and would turn negative. Capping it at high
    // + 1 keeps it out of range: with high 32, 18446744073709551615 becomes 33 and is refused.
    const long long value = it->is_number_unsigned()
                                ? static_cast<long long>(std::min<uint64_t>(
                                      it->get<uint64_t>(), static_cast<uint64_t>(high) + 1))
                                : it->get<long long>();
    // On refusal *out is left as it was, so callers can set a default beforehand and ignore the
    // result.
    if (value < low || value > high) {
        return false;
    }
    *out = value;
    return true;
}

// A number member (whole or not) within [low, high].
bool numberMember(const Json& object, const char* name, double low, double high, double* out) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) {
        return false;
    }
    const double value = it->get<double>();
    // Phrased as "not inside" so that a NaN, which fails both comparisons, is refused too.
    if (!(value >= low && value <= high)) {
        return false;
    }
    *out = value;
    return true;
}

// Absent, not a string and not even an object all give empty text, so a caller cannot tell them
// from a member that is empty.
std::string stringMember(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes either kind of slash, since a map may be saved on Windows: "../gfx/Tiles1.bmp" gives
// "Tiles1.bmp", and a path without a slash comes back whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Column first, both counted from 0.
std::string cellText(int col, int row) {
    return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
}

// Thrown nowhere: each reader returns the first fault it finds as text.
struct Reader {
    // Both references belong to the caller and must outlive the reader. The level is filled in
    // place, so after a fault it is left half read.
    const std::string& file;
    LevelLayers& level;
    // -1 means the tileset has not been met; a real first number is at least 1.
    long long groundFirst = -1;
    long long wallsFirst = -1;

    // With a place the text reads "a.json: layer 'ground', cell (3, 2): no ground tile"; an empty
    // place drops the middle part.
    std::string fault(const std::string& where, const std::string& what) const {
        return file + ": " + (where.empty() ? "" : where + ": ") + what;
    }

    // Returns the first fault, or empty text. The order matters: the size fixes the arrays that
    // the layers are written into, and the tilesets give the numbers that the tile layers are
    // counted from.
    std::string readMap(const Json& map) {
        if (!map.is_object() || stringMember(map, "type") != "map") {
            return fault("", "not a Tiled map (a JSON object with \"type\": \"map\")");
        }
        // contains must come first, because [] on a const object may not be asked for a missing
        // key. A map without the member counts as finite.
        if (map.contains("infinite") && map["infinite"].is_boolean() && map["infinite"]) {
            return fault("",
                         "an infinite map: the game needs a fixed size (Map > Map Properties "
                         "> Infinite off)");
        }
        if (stringMember(map, "orientation") != "orthogonal") {
            return fault("", "the map is not orthogonal");
        }
        long long tileWidth = 0;
        long long tileHeight = 0;
        // The same value as lower and upper limit turns the range test into a test for exactly 32.
        if (!intMember(map, "tilewidth", kCell, kCell, &tileWidth) ||
            !intMember(map, "tileheight", kCell, kCell, &tileHeight)) {
            return fault("", "tiles must be 32 x 32 pixels");
        }
        long long columns = 0;
        long long rows = 0;
        if (!intMember(map, "width", kMinLevelColumns, kMaxLevelSide, &columns) ||
            !intMember(map, "height", kMinLevelRows, kMaxLevelSide, &rows)) {
            return fault("", "the map must be from " + std::to_string(kMinLevelColumns) + " x " +
                                 std::to_string(kMinLevelRows) + " to " +
                                 std::to_string(kMaxLevelSide) + " x " +
                                 std::to_string(kMaxLevelSide) + " cells");
        }
        level.columns = static_cast<int>(columns);
        level.rows = static_cast<int>(rows);
        const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        // Cells lie row after row, at row * columns + col. The arrays get their full size here
        // because the layer readers write by index and never grow them. An object value of 0 is a
        // cell with neither wall nor object.
        level.tiles.assign(cells, 0);
        level.objects.assign(cells, 0);
        // Gives no fault: a map without a name is still playable.
        readProperties(map);
        std::string message = readTilesets(map);
        if (!message.empty()) {
            return message;
        }
        const auto layers = map.find("layers");
        if (layers == map.end() || !layers->is_array()) {
            return fault("", "the map has no layers");
        }
        bool ground = false;
        bool walls = false;
        bool start = false;
        // A layer that is no JSON object has an empty name and type here, so it ends in the last
        // branch and is refused.
        for (const Json& layer : *layers) {
            const std::string name = stringMember(layer, "name");
            const std::string type = stringMember(layer, "type");
            // A tile layer of any other name also falls to the last branch: it is reported rather
            // than silently left out of the game.
            if (type == "tilelayer" && (name == kGroundLayer || name == kWallsLayer)) {
                const bool isGround = name == kGroundLayer;
                if ((isGround && ground) || (!isGround && walls)) {
                    return fault("layer '" + name + "'", "there are two layers of this name");
                }
                message = readTileLayer(layer, name, isGround);
                (isGround ? ground : walls) = true;
            } else if (type == "objectgroup") {
                // There may be several object layers, under any names. The start flag is shared by
                // them all, so a second start is found even in another layer.
                message = readObjects(layer, name, &start);
            } else {
                message = fault("layer '" + name + "'",
                                "the game reads the tile layers 'ground' and 'walls' and object "
                                "layers, not this one");
            }
            if (!message.empty()) {
                return message;
            }
        }
        if (!ground) {
            return fault("", "no tile layer named 'ground'");
        }
        if (!walls) {
            return fault("", "no tile layer named 'walls'");
        }
        if (!start) {
            return fault("", "no start: add an object named 'start' where Santa begins");
        }
        return "";
    }

    void readProperties(const Json& map) {
        const auto properties = map.find("properties");
        if (properties == map.end() || !properties->is_array()) {
            return;
        }
        for (const Json& property : *properties) {
            if (property.is_object() && stringMember(property, "name") == "name") {
                // The last property of that name wins, and a value that is not a string leaves the
                // level's name empty.
                level.name = stringMember(property, "value");
            }
        }
    }

    // Finds the first number of both tilesets, in whichever order they come. Both must be there,
    // and a tileset on any other image is a fault.
    std::string readTilesets(const Json& map) {
        const auto tilesets = map.find("tilesets");
        if (tilesets == map.end() || !tilesets->is_array()) {
            return fault("", "the map has no tilesets");
        }
        for (const Json& tileset : *tilesets) {
            long long first = 0;
            if (!tileset.is_object() || !intMember(tileset, "firstgid", 1, kMaxGid, &first)) {
                return fault("", "a tileset without its first tile number (firstgid)");
            }
            // Tiled stores a tileset kept in its own file as just a first number and a "source",
            // so the missing image is the sign of it, and the message can name the source.
            if (!tileset.contains("image")) {
                return fault("tileset " + stringMember(tileset, "source"),
                             "the tilesets must be embedded in the map, each on one image "
                             "(Map > Embed Tileset)");
            }
            const std::string image = baseName(stringMember(tileset, "image"));
            if (image == kTileSheetImage) {
                groundFirst = first;
            } else if (image == kWallsImage) {
                wallsFirst = first;
            } else {
                return fault(
                    "tileset '" + stringMember(tileset, "name") + "'",
                    "its image " + image + " is not " + kTileSheetImage + " or " + kWallsImage);
            }
        }
        if (groundFirst < 0) {
            return fault("", std::string("no tileset on ") + kTileSheetImage);
        }
        if (wallsFirst < 0) {
            return fault("", std::string("no tileset on ") + kWallsImage);
        }
        return "";
    }

    // The ground layer fills level.tiles and must have a tile in every cell. The walls layer fills
    // the low byte of level.objects, where an empty cell means no walls.
    std::string readTileLayer(const Json& layer, const std::string& name, bool isGround) {
        const std::string where = "layer '" + name + "'";
        if (layer.contains("chunks")) {
            return fault(where, "stored in chunks: the map must not be infinite");
        }
        const std::string encoding = stringMember(layer, "encoding");
        // No encoding at all is accepted as well: the data is then a plain JSON array, as it is
        // for CSV.
        if (!encoding.empty() && encoding != "csv") {
            return fault(where, "stored as " + encoding +
                                    ": save it as CSV (Map > Map Properties > Tile Layer Format)");
        }
        long long width = 0;
        long long height = 0;
        const auto data = layer.find("data");
        // The tests run left to right, so data is looked into only once it is known to exist and
        // to be an array. Its length is proved here to equal the cell count, which lets the loop
        // index the level's arrays without further checks.
        if (!intMember(layer, "width", 1, kMaxLevelSide, &width) ||
            !intMember(layer, "height", 1, kMaxLevelSide, &height) || width != level.columns ||
            height != level.rows || data == layer.end() || !data->is_array() ||
            data->size() != static_cast<size_t>(width * height)) {
            return fault(where, "not the map's size (" + std::to_string(level.columns) + " x " +
                                    std::to_string(level.rows) + " cells)");
        }
        for (size_t i = 0; i < data->size(); ++i) {
            const Json& value = (*data)[i];
            // With 80 columns, i = 163 is column 3 of row 2.
            const int col = static_cast<int>(i % level.columns);
            const int row = static_cast<int>(i / level.columns);
            const std::string cell = where + ", " + cellText(col, row);
            // Refuses fractions and negatives before the value is read as unsigned, where -1 would
            // become a huge number.
            if (!value.is_number_unsigned() && !(value.is_number_integer() && value >= 0)) {
                return fault(cell, "not a tile number");
            }
            const uint64_t gid = value.get<uint64_t>();
            if (gid > kMaxGid) {
                return fault(cell, "not a tile number");
            }
            // Ahead of the range tests, so the user hears of the flip: tile 1 mirrored left to
            // right is stored as 2147483649, and a message with that number would help nobody.
            if ((gid & kFlipBits) != 0) {
                return fault(cell,
                             "the tile is flipped or turned: the game draws tiles as the "
                             "tileset shows them");
            }
            const long long number = static_cast<long long>(gid);
            if (isGround) {
                // Sheet tiles count from 1: with groundFirst 17, number 20 is tile 4.
                const long long tile = number - groundFirst + 1;
                if (number == 0) {
                    return fault(cell, "no ground tile");
                }
                if (tile < 1 || tile > kTileSheetTileCount) {
                    return fault(cell, "tile " + std::to_string(number) +
                                           " is not one of the tile sheet's (" +
                                           std::to_string(groundFirst) + " to " +
                                           std::to_string(groundFirst + kTileSheetTileCount - 1) +
                                           ")");
                }
                level.tiles[i] = static_cast<int16_t>(tile);
            } else if (number != 0) {
                // A tile's place in the walls tileset is its wall bits: with wallsFirst 129,
                // number 134 gives bits 5.
                const long long bits = number - wallsFirst;
                if (bits < 0 || bits >= kWallBitCombinations) {
                    return fault(cell, "tile " + std::to_string(number) +
                                           " is not one of the walls tileset's (" +
                                           std::to_string(wallsFirst) + " to " +
                                           std::to_string(wallsFirst + kWallBitCombinations - 1) +
                                           ")");
                }
                // Replaces the low byte only, since an object layer listed before this one has
                // already put its codes in the high byte.
                level.objects[i] = static_cast<int16_t>((level.objects[i] & ~0xFF) | bits);
            }
        }
        return "";
    }

    // The cells an object covers: those whose centre lies inside its
    // rectangle, or the one cell that holds a point (or an object too small
    // to cover a centre).
    struct Cells {
        // Both ends are included.
        int col0, row0, col1, row1;
    };
    // The centre of column c lies at (c + 0.5) * 32, hence the 0.5. From x = 40 with width 50,
    // col0 = ceil(0.75) = 1 and col1 = floor(2.3125) = 2, whose centres 48 and 80 lie between 40
    // and 90. A centre exactly on the edge counts as inside.
    static Cells cellsOf(double x, double y, double width, double height) {
        Cells cells{};
        cells.col0 = static_cast<int>(std::ceil(x / kCell - 0.5));
        cells.row0 = static_cast<int>(std::ceil(y / kCell - 0.5));
        cells.col1 = static_cast<int>(std::floor((x + width) / kCell - 0.5));
        cells.row1 = static_cast<int>(std::floor((y + height) / kCell - 0.5));
        // One axis without a centre is enough to reduce the object to a single cell: a strip 320
        // wide and 4 high at (0, 0) gives only cell (5, 0).
        if (cells.col1 < cells.col0 || cells.row1 < cells.row0) {
            cells.col0 = cells.col1 = static_cast<int>(std::floor((x + width / 2) / kCell));
            cells.row0 = cells.row1 = static_cast<int>(std::floor((y + height / 2) / kCell));
        }
        return cells;
    }

    // Writes each object's code into the high byte of the cells it covers. The start takes no cell
    // and goes into startX and startY. A layer without an object list adds nothing.
    std::string readObjects(const Json& layer, const std::string& layerName, bool* start) {
        const auto objects = layer.find("objects");
        if (objects == layer.end() || !objects->is_array()) {
            return "";
        }
        const double levelWidth = static_cast<double>(level.columns) * kCell;
        const double levelHeight = static_cast<double>(level.rows) * kCell;
        for (const Json& object : *objects) {
            long long id = 0;
            // The id only serves the messages; it stays 0 when it cannot be read.
            intMember(object, "id", 0, kMaxGid, &id);
            const std::string name = stringMember(object, "name");
            double x = 0;
            double y = 0;
            double width = 0;
            double height = 0;
            const std::string where =
                "layer '" + layerName + "', object " + std::to_string(id) + " '" + name + "'";
            if (!numberMember(object, "x", 0, levelWidth, &x) ||
                !numberMember(object, "y", 0, levelHeight, &y)) {
                return fault(where, "lies outside the map");
            }
            // The results are ignored on purpose: a width or height that is missing or out of
            // range stays 0, which cellsOf can handle.
            numberMember(object, "width", 0, levelWidth - x, &width);
            numberMember(object, "height", 0, levelHeight - y, &height);
            if (object.contains("gid")) {
                return fault(where, "a tile object: use a rectangle or a point");
            }
            if (name == kStartObjectName) {
                if (*start) {
                    return fault(where, "a second start");
                }
                *start = true;
                // Fractions of a pixel are cut off. The start's width and height are not used.
                level.startX = static_cast<int>(x);
                level.startY = static_cast<int>(y);
                continue;
            }
            // Negative for an unknown name. Whatever it gives for a penguin is replaced below by a
            // code made from the patrol.
            int code = objectCodeOfName(name.c_str());
            if (name == kPenguinObjectName) {
                // Stays -1 both when 'patrol' is absent and when its value is out of range, so one
                // message covers both.
                long long kind = -1;
                const auto properties = object.find("properties");
                if (properties != object.end() && properties->is_array()) {
                    for (const Json& property : *properties) {
                        if (property.is_object() &&
                            stringMember(property, "name") == kPatrolProperty) {
                            intMember(property, "value", 0, kPatrolKindCount - 1, &kind);
                        }
                    }
                }
                if (kind < 0) {
                    return fault(where, "a penguin needs the int property 'patrol', 0 to " +
                                            std::to_string(kPatrolKindCount - 1));
                }
                code = kPenguinObjectFirst + static_cast<int>(kind);
                // A penguin stands in one cell, the one under its middle.
                width = height = 0;
            } else if (code < 0) {
                return fault(where, "not a name the game knows (see docs/making-levels.md)");
            }
            const Cells cells = cellsOf(x, y, width, height);
            for (int row = cells.row0; row <= cells.row1; ++row) {
                for (int col = cells.col0; col <= cells.col1; ++col) {
                    // Needed although x and y were checked: the far edge itself passes that test.
                    // In a level 80 cells wide, a point at x = 2560 falls in column 80, one past
                    // the last.
                    if (col < 0 || row < 0 || col >= level.columns || row >= level.rows) {
                        return fault(where, "lies outside the map");
                    }
                    int16_t& cell = level.objects[static_cast<size_t>(row) * level.columns + col];
                    // The high byte is a signed code, so it goes through int8_t before it is
                    // compared.
                    const int held = static_cast<int8_t>((cell >> 8) & 0xFF);
                    // Objects of the same code may overlap; a cell can hold only one code, so a
                    // different one is a fault instead of an overwrite.
                    if (held != 0 && held != code) {
                        // Null when the code has no name of its own; the message then calls it a
                        // penguin.
                        const char* other = nameOfObjectCode(held);
                        return fault(where, cellText(col, row) + " holds '" +
                                                (other != nullptr ? other : kPenguinObjectName) +
                                                "' already");
                    }
                    // Keeps the low byte, so the result is the same whether the walls were read
                    // before or after.
                    cell = static_cast<int16_t>((code << 8) | (cell & 0xFF));
                }
            }
        }
        return "";
    }
};

// True only for a single rectangle over the full 32 x 32 cell. The count is tested first because
// rects is not filled for a tile without water.
bool wholeSea(int tile) {
    WaterRect rects[2];
    return waterRectsOfTile(tile, rects) == 1 && rects[0].x1 == 0 && rects[0].y1 == 0 &&
           rects[0].x2 == kCell && rects[0].y2 == kCell;
}

// The sides of a cell that its tile's water reaches.
int waterSides(int tile) {
    // A side counts only when one rectangle covers its whole length: water over (0, 0) to (16, 32)
    // gives the left side alone, since it spans just half of the top and the bottom.
    WaterRect rects[2];
    const int count = waterRectsOfTile(tile, rects);
    int sides = 0;
    for (int i = 0; i < count; ++i) {
        const WaterRect& r = rects[i];
        sides |= (r.x1 == 0 && r.y1 == 0 && r.y2 == kCell) ? kLeft : 0;
        sides |= (r.x2 == kCell && r.y1 == 0 && r.y2 == kCell) ? kRight : 0;
        sides |= (r.y1 == 0 && r.x1 == 0 && r.x2 == kCell) ? kTop : 0;
        sides |= (r.y2 == kCell && r.x1 == 0 && r.x2 == kCell) ? kBottom : 0;
    }
    return sides;
}

// Expects exactly one bit; anything but left, right and top is called the bottom.
const char* sideName(int side) {
    switch (side) {
        case kLeft:
            return "left";
        case kRight:
            return "right";
        case kTop:
            return "top";
        default:
            return "bottom";
    }
}

}  // namespace

// Returns the first fault: cells row by row, then the dolphins, then the start. It expects filled
// layers, so parseLevel calls it only after readMap succeeded.
std::string checkLevel(const LevelLayers& level, const std::string& fileName) {
    // Off the map counts as not sea, so tiles on the border need no water on their outer side.
    const auto seaAt = [&level](int col, int row) {
        return col >= 0 && row >= 0 && col < level.columns && row < level.rows &&
               wholeSea(level.tile(col, row));
    };
    bool zones[2] = {};
    bool spots[2] = {};
    // For each dolphin, two zone codes and then the code of its feeding spot.
    constexpr int kZoneCodes[2][3] = {{5, 6, 10}, {7, 8, 11}};
    for (int row = 0; row < level.rows; ++row) {
        for (int col = 0; col < level.columns; ++col) {
            const int tile = level.tile(col, row);
            const std::string cell = fileName + ": layer 'ground', " + cellText(col, row);
            if (!wholeSea(tile)) {
                const int sides =
                    (seaAt(col - 1, row) ? kLeft : 0) | (seaAt(col + 1, row) ? kRight : 0) |
                    (seaAt(col, row - 1) ? kTop : 0) | (seaAt(col, row + 1) ? kBottom : 0);
                // The sides that face sea but where the tile's own water does not reach. With sea
                // on the left and on top, sides = 1 + 4 = 5; if the tile has water only on its
                // left (1), dry is 4, the top.
                const int dry = sides & ~waterSides(tile);
                if (dry != 0) {
                    // dry & -dry keeps the lowest bit, so sideName gets a single side: 12, top and
                    // bottom, gives 4, the top.
                    return cell + ": tile " + std::to_string(tile) + " shows no water on its " +
                           sideName(dry & -dry) + ", where the sea is";
                }
            }
            // The object value 0x0A03 holds code 10 over wall bits 3.
            const int code = static_cast<int8_t>((level.object(col, row) >> 8) & 0xFF);
            if (code >= kPenguinObjectFirst && code < kPenguinObjectFirst + kPatrolKindCount &&
                wholeSea(tile)) {
                return cell + ": a penguin stands on the sea";
            }
            for (int d = 0; d < 2; ++d) {
                zones[d] = zones[d] || code == kZoneCodes[d][0] || code == kZoneCodes[d][1];
                spots[d] = spots[d] || code == kZoneCodes[d][2];
            }
        }
    }
    // Both dolphins are fed to win, the first, then the second.
    for (int d = 0; d < 2; ++d) {
        const std::string dolphin = "dolphin " + std::to_string(d + 1);
        // Only the missing spot is a fault; the zones just choose the wording.
        if (!spots[d]) {
            return fileName + ": " + dolphin +
                   (zones[d] ? " has its zones but no feeding spot ('" + dolphin + " feeding spot')"
                             : " has no feeding spot ('" + dolphin +
                                   " feeding spot'): the level cannot be won");
        }
    }
    // The sprite's corner plus the offset of the feet: a start at (64, 100) has its feet at (96,
    // 156), in column 3 of row 4.
    const int startCol = (level.startX + kStartFeetX) / kCell;
    const int startRow = (level.startY + kStartFeetY) / kCell;
    // The map's edge is tested apart from the sea, because seaAt answers false for cells outside
    // the map.
    if (startCol >= level.columns || startRow >= level.rows || seaAt(startCol, startRow)) {
        return fileName + ": the start (" + std::to_string(level.startX) + ", " +
               std::to_string(level.startY) + ") puts Santa's feet on the sea or off the map";
    }
    return "";
}

// fileName is used only in the messages, so the text may come from anywhere.
LevelLoad parseLevel(std::string_view text, const std::string& fileName) {
    LevelLoad load;
    Json map;
    DomWithPlace events(map);
    if (!Json::sax_parse(text.begin(), text.end(), &events)) {
        load.message = fileName + ": line " + std::to_string(lineOf(text, events.failedAt)) +
                       ": not a Tiled map (JSON that does not read: " + events.what + ")";
        return load;
    }
    // The reader writes straight into load.level, which is why a fault has to clear it below.
    Reader reader{fileName, load.level};
    load.message = reader.readMap(map);
    if (load.message.empty()) {
        load.message = checkLevel(load.level, fileName);
    }
    // The caller gets either a complete level or an empty one with a message, never the part read
    // before a fault.
    if (!load.ok()) {
        load.level = LevelLayers{};
    }
    return load;
}

LevelLoad readLevelFile(const std::string& path) {
    LevelLoad load;
    // Checked before it is opened: opening a FIFO would wait for a writer.
    struct stat status {};
    // stat follows symbolic links, so a link to a plain file is accepted, while folders and
    // devices are not.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        load.message = path + ": not a plain file that can be read";
        return load;
    }
    // Tested before reading, because the whole file is taken into memory.
    if (status.st_size > kMaxLevelFileBytes) {
        load.message = path + ": larger than a level can be";
        return load;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Catches a file that could not be opened, such as one without read permission.
    if (!file && !file.eof()) {
        load.message = path + ": cannot be read";
        return load;
    }
    return parseLevel(text, path);
}

namespace {

// Writes one tile layer's numbers in the form readTileLayer takes back. Ground tiles go out
// unchanged, as their tileset starts at 1. Wall bits are moved past the tile sheet: with 128 sheet
// tiles, bits 5 become 134. Bits 0 stay 0, the empty cell.
void writeData(std::ostringstream& out, const LevelLayers& level, bool ground) {
    out << "      \"data\": [";
    for (int row = 0; row < level.rows; ++row) {
        out << "\n        ";
        for (int col = 0; col < level.columns; ++col) {
            const int value = ground
                                  ? level.tile(col, row)
                                  : ((level.object(col, row) & 0xFF) != 0
                                         ? kTileSheetTileCount + 1 + (level.object(col, row) & 0xFF)
                                         : 0);
            // JSON allows no comma after the last number.
            out << value << (row == level.rows - 1 && col == level.columns - 1 ? "" : ",");
        }
    }
    out << "\n      ],\n";
}

std::string quoted(const std::string& text) {
    // dump adds the quotation marks and escapes what needs it; by default it throws on text that
    // is not valid UTF-8.
    return Json(text).dump();
}

}  // namespace

std::string levelToJson(const LevelLayers& level) {
    std::ostringstream out;
    // Rectangles of equal code: runs along each row, then runs of rows with
    // the same run, so a zone is one object.
    struct Rect {
        int code, col, row, width, height;
    };
    // The maps below hold indexes into this vector, not pointers, since push_back may move its
    // elements.
    std::vector<Rect> rects;
    std::map<std::pair<int, int>, size_t> open;  // (col, width) of a run in the row above
    for (int row = 0; row < level.rows; ++row) {
        // Collects the runs of this row and then takes the place of open, so a rectangle that the
        // current row does not continue can no longer grow.
        std::map<std::pair<int, int>, size_t> next;
        int col = 0;
        while (col < level.columns) {
            const int code = static_cast<int8_t>((level.object(col, row) >> 8) & 0xFF);
            int end = col + 1;
            // Penguins are never joined, sideways or downwards: readObjects makes one cell of each
            // penguin object, so two neighbours with the same patrol would come back as one.
            const bool penguin =
                code >= kPenguinObjectFirst && code < kPenguinObjectFirst + kPatrolKindCount;
            while (!penguin && end < level.columns &&
                   static_cast<int8_t>((level.object(end, row) >> 8) & 0xFF) == code) {
                ++end;
            }
            if (code != 0) {
                // A rectangle grows only under a run of the same column, width and code. Code 5 in
                // columns 10 to 13 of rows 4 and 5 gives one rectangle of height 2; if row 5
                // reached column 14, it would start a second one.
                const auto above = open.find({col, end - col});
                if (!penguin && above != open.end() && rects[above->second].code == code) {
                    rects[above->second].height += 1;
                    next[{col, end - col}] = above->second;
                } else {
                    rects.push_back({code, col, row, end - col, 1});
                    next[{col, end - col}] = rects.size() - 1;
                }
            }
            col = end;
        }
        open = std::move(next);
    }
    // The tile layers take ids 1 and 2. Among the objects the start has id 1 and the rectangles
    // follow from 2, so the next free object id is the rectangle count plus 2.
    const int objectLayerId = 3;
    // The fixed values here are the ones readMap insists on. The image names must match
    // kTileSheetImage and kWallsImage, and the first tile numbers must match what writeData adds,
    // or the map would not read back.
    out << "{\n"
           "  \"type\": \"map\",\n"
           "  \"version\": \"1.8\",\n"
           "  \"tiledversion\": \"1.8.2\",\n"
           "  \"orientation\": \"orthogonal\",\n"
           "  \"renderorder\": \"right-down\",\n"
           "  \"infinite\": false,\n"
        << "  \"width\": " << level.columns << ",\n"
        << "  \"height\": " << level.rows << ",\n"
        << "  \"tilewidth\": 32,\n  \"tileheight\": 32,\n"
        << "  \"nextlayerid\": " << objectLayerId + 1 << ",\n"
        << "  \"nextobjectid\": " << rects.size() + 2 << ",\n"
        << "  \"properties\": [\n"
           "    {\"name\": \"name\", \"type\": \"string\", \"value\": "
        << quoted(level.name)
        << "}\n  ],\n"
           "  \"tilesets\": [\n"
           "    {\"firstgid\": 1, \"name\": \"tiles\", \"image\": \"../gfx/Tiles1.bmp\", "
           "\"imagewidth\": 512, \"imageheight\": 256, \"tilewidth\": 32, \"tileheight\": 32, "
           "\"columns\": 16, \"tilecount\": 128, \"margin\": 0, \"spacing\": 0},\n"
        << "    {\"firstgid\": " << kTileSheetTileCount + 1
        << ", \"name\": \"walls\", \"image\": \"../gfx/walls.png\", "
           "\"imagewidth\": 128, \"imageheight\": 128, \"tilewidth\": 32, \"tileheight\": 32, "
           "\"columns\": 4, \"tilecount\": 16, \"margin\": 0, \"spacing\": 0}\n"
           "  ],\n"
           "  \"layers\": [\n";
    // Ground must stay first: the loop tells writeData which layer to write by the index.
    const char* names[2] = {kGroundLayer, kWallsLayer};
    for (int i = 0; i < 2; ++i) {
        out << "    {\n      \"id\": " << i + 1 << ",\n      \"name\": \"" << names[i]
            << "\",\n      \"type\": \"tilelayer\",\n      \"x\": 0,\n      \"y\": 0,\n"
            << "      \"width\": " << level.columns << ",\n      \"height\": " << level.rows
            << ",\n";
        writeData(out, level, i == 0);
        out << "      \"opacity\": 1,\n      \"visible\": true\n    },\n";
    }
    out << "    {\n      \"id\": " << objectLayerId
        << ",\n      \"name\": \"objects\",\n      \"type\": \"objectgroup\",\n"
           "      \"draworder\": \"topdown\",\n      \"x\": 0,\n      \"y\": 0,\n"
           "      \"opacity\": 1,\n      \"visible\": true,\n      \"objects\": [\n";
    // Written ahead of the rectangles, so there is always an object before each of their leading
    // commas. Only its corner is read back; the size has no effect on the level.
    out << "        {\"id\": 1, \"name\": \"start\", \"type\": \"\", \"x\": " << level.startX
        << ", \"y\": " << level.startY
        << ", \"width\": 66, \"height\": 58, \"rotation\": 0, \"visible\": true}";
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        const bool penguin =
            r.code >= kPenguinObjectFirst && r.code < kPenguinObjectFirst + kPatrolKindCount;
        // May be null for a code without a name, hence the empty text in its place below.
        const char* name = penguin ? kPenguinObjectName : nameOfObjectCode(r.code);
        out << ",\n        {\"id\": " << i + 2 << ", \"name\": " << quoted(name ? name : "")
            << ", \"type\": \"\", \"x\": " << r.col * kCell << ", \"y\": " << r.row * kCell
            << ", \"width\": " << r.width * kCell << ", \"height\": " << r.height * kCell
            << ", \"rotation\": 0, \"visible\": true";
        // The inverse of readObjects, which adds kPenguinObjectFirst to the patrol and refuses a
        // penguin without this property.
        if (penguin) {
            out << ", \"properties\": [{\"name\": \"patrol\", \"type\": \"int\", \"value\": "
                << r.code - kPenguinObjectFirst << "}]";
        }
        out << "}";
    }
    out << "\n      ]\n    }\n  ]\n}\n";
    return out.str();
}

// The name is returned but not hashed, so renaming a level keeps its hash, while a change to the
// size, the start or a cell's value feeds different numbers in.
LevelIdentity levelIdentity(const LevelLayers& level) {
    // FNV-1a, 64 bits, over the numbers in a fixed order.
    constexpr uint64_t kOffset = 14695981039346656037ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = kOffset;
    // Takes the bytes lowest first by shifting, so the result does not depend on the machine's
    // byte order: 0x0102 goes in as 02, 01, 00, 00. The product wraps at 64 bits, as the hash
    // intends.
    const auto mix = [&hash](uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xFF)) * kPrime;
        }
    };
    // The size goes in as well, so the same run of cells laid out 40 x 80 and 80 x 40 hashes
    // differently. Changing this order would change the hash of existing levels.
    mix(static_cast<uint32_t>(level.columns));
    mix(static_cast<uint32_t>(level.rows));
    mix(static_cast<uint32_t>(level.startX));
    mix(static_cast<uint32_t>(level.startY));
    for (const int16_t tile : level.tiles) {
        // Through uint16_t first, so a negative value is not sign-extended: -1 goes in as
        // 0x0000FFFF.
        mix(static_cast<uint16_t>(tile));
    }
    for (const int16_t object : level.objects) {
        mix(static_cast<uint16_t>(object));
    }
    return {level.name, hash};
}
