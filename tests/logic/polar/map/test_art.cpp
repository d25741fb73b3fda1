// The pictures under data/ as the games will load them: their sizes, the
// key colours where the map looks for them, no wall black or water blue in
// the tile art, and sea drawn exactly where the water table says.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "map/level_data.h"
#include "map/level_tables.h"

namespace {

// Channels are widened from bytes to int, so sums such as p.r + 20 and comparisons with key
// colours work on plain 0 to 255 values.
struct Pixel {
    int r, g, b, a;
};

// Holds a decoded copy of a picture, so pixels can be read after the Allegro bitmap is gone. A
// failed load leaves w and h at 0 and px empty; callers check loaded() before they read pixels.
class Image {
public:
    explicit Image(const std::string& relPath) {
        std::string path = std::string(TEST_DATA_DIR) + "/" + relPath;
        // Allegro multiplies colour by alpha on loading unless told otherwise. The flag keeps the
        // stored colours of translucent pixels, which the exact colour comparisons below depend
        // on.
        ALLEGRO_BITMAP* bmp = al_load_bitmap_flags(path.c_str(), ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        if (!bmp) {
            return;
        }
        w = al_get_bitmap_width(bmp);
        h = al_get_bitmap_height(bmp);
        px.resize(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                unsigned char r, g, b, a;
                al_unmap_rgba(al_get_pixel(bmp, x, y), &r, &g, &b, &a);
                // Row-major order: the pixel at (x, y) sits at y * w + x. at() uses the same
                // formula, so the two must change together.
                px[y * w + x] = {r, g, b, a};
            }
        }
        // The pixels are copied by now. Freeing the bitmap here means that the static sheet owns
        // no Allegro object when the program exits.
        al_destroy_bitmap(bmp);
    }
    bool loaded() const { return w > 0; }
    // There is no bounds check: an x of w or more would read from a following row instead of
    // failing.
    Pixel at(int x, int y) const { return px[y * w + x]; }
    int w = 0, h = 0;
    std::vector<Pixel> px;
};

class ArtTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. al_init must come before the image addon, and
    // memory bitmaps let the pictures load without a display.
    static void SetUpTestSuite() {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    // Loaded on the first call and then shared by the tests. That call has to come from inside a
    // test, after SetUpTestSuite has made image loading possible.
    static const Image& sheet() {
        static const Image image("gfx/Tiles1.bmp");
        return image;
    }
};

// An exact match on the three colour channels. Alpha is ignored, so a caller that cares about
// transparency tests it separately.
bool is(const Pixel& p, KeyColour k) {
    return p.r == k.r && p.g == k.g && p.b == k.b;
}

// The sea of the tile art: dark and clearly blue. Snow, ice, cliffs and wood
// all have far more red.
bool seaColoured(const Pixel& p) {
    // For example (40, 80, 120) passes: 40 is under 100, 120 is over 60 and not below 80. A dark
    // grey (90, 90, 90) fails, since its blue does not exceed its red by more than 20.
    return p.r < 100 && p.b > p.r + 20 && p.b >= p.g;
}

constexpr int kTile = 32;

// Calls f(x, y, pixel) for every pixel of tile t, in tile coordinates.
template <typename F>
void forTile(const Image& sheet, int t, F f) {
    // Tile numbers start at 1, hence t - 1. On a sheet 320 wide, tile 12 gives 352: the remainder
    // puts it at x 32, and 352 / 320 = 1 puts it at y 32. The sheet must be loaded and a whole
    // number of tiles wide.
    int sx = ((t - 1) * kTile) % sheet.w;
    int sy = ((t - 1) * kTile / sheet.w) * kTile;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            f(x, y, sheet.at(sx + x, sy + y));
        }
    }
}

double shareOf(const Image& sheet, int t, KeyColour k) {
    int n = 0;
    forTile(sheet, t, [&](int, int, const Pixel& p) { n += is(p, k); });
    return n / static_cast<double>(kTile * kTile);
}

// Takes tile coordinates from 0 to 31. The rectangles are half-open: one with x1 0 and x2 16
// contains x 15 but not x 16, so adjoining rectangles share no pixel.
bool inWater(int tile, int x, int y) {
    WaterRect rects[2];
    int n = waterRectsOfTile(tile, rects);
    for (int i = 0; i < n; ++i) {
        if (x >= rects[i].x1 && x < rects[i].x2 && y >= rects[i].y1 && y < rects[i].y2) {
            return true;
        }
    }
    return false;
}

// Tiles of slick ice, and of snow that takes footprints, as the level uses them.
const std::set<int> kIceTiles = {5,  16, 19, 20,  25,  18,  21,  28,  32,
                                 39, 69, 91, 109, 111, 112, 113, 120, 121};
// Tiles 4 and 6 belong to neither set because they show both grounds; the key colour test checks
// them on their own.
const std::set<int> kSnowTiles = {3,  12, 14, 15, 22, 23, 2,  7,  8,  9,   13,  17, 29,
                                  30, 41, 45, 72, 74, 75, 80, 93, 99, 100, 102, 110};

}  // namespace

TEST_F(ArtTest, ImagesHaveTheSizesTheGameDrawsThemAt) {
    struct Size {
        const char* path;
        int w, h;
    };
    const Size sizes[] = {
        {"gfx/santa/santa_idle_01.png", 66, 58},
        {"gfx/santa/santa_idle_02.png", 66, 58},
        {"gfx/santa/santa_idle_03.png", 66, 58},
        {"gfx/santa/santa_idle_04.png", 66, 58},
        {"gfx/santa/santa_idle_05.png", 66, 58},
        {"gfx/santa/santa_run_01.png", 66, 58},
        {"gfx/santa/santa_run_02.png", 66, 58},
        {"gfx/santa/santa_run_03.png", 66, 58},
        {"gfx/santa/santa_run_04.png", 66, 58},
        {"gfx/santa/santa_frozen.png", 66, 58},
        {"gfx/santa/santa_fish.png", 68, 58},
        {"gfx/dolphin_main.png", 59, 28},
        {"gfx/dolphin_reflect.png", 59, 28},
        {"gfx/radar_bar.png", 118, 20},
        {"gfx/radar_bg.png", 122, 24},
        {"gfx/snowflake.png", 16, 15},
        {"gfx/penguin/penguin_idle_01.png", 40, 48},
        {"gfx/penguin/penguin_idle_02.png", 40, 48},
        {"gfx/penguin/penguin_idle_03.png", 40, 48},
        {"gfx/penguin/penguin_running_01.png", 40, 48},
        {"gfx/penguin/penguin_running_02.png", 40, 48},
        {"gfx/penguin/penguin_running_03.png", 40, 48},
        {"gfx/penguin/penguin_running_04.png", 40, 48},
    };
    // A picture that fails to load ends the test, as its size would mean nothing. A wrong size is
    // only recorded, so one run can report several.
    for (const Size& s : sizes) {
        Image img(s.path);
        ASSERT_TRUE(img.loaded()) << s.path;
        EXPECT_EQ(img.w, s.w) << s.path;
        EXPECT_EQ(img.h, s.h) << s.path;
    }
    // Overlays must be exactly one tile in size, since the overlay comparison at the end reads
    // them with tile coordinates.
    for (int i = 1; i <= 11; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "gfx/tileOver_%02d.png", i);
        Image img(path);
        ASSERT_TRUE(img.loaded()) << path;
        EXPECT_EQ(img.w, 32) << path;
        EXPECT_EQ(img.h, 32) << path;
    }
    // Drawn with the top-left at (133, 175): it must clear the menu at y 380
    // and stay inside the 1280-wide window.
    Image title("gfx/title.png");
    ASSERT_TRUE(title.loaded());
    // Keeps the right margin at least as wide as the left one: the title may be at most 1014 wide.
    // The height limit is 200, which leaves 5 pixels above the menu.
    EXPECT_LE(133 + title.w, 1280 - 133);
    EXPECT_LE(175 + title.h, 375);
    for (const char* path : {"gfx/icon_santa.png", "gfx/icon_fish.png",
                             "gfx/santa/footstep_snow_01.png", "res/title.png", "res/kz.png"}) {
        Image img(path);
        ASSERT_TRUE(img.loaded()) << path;
    }
    // The differences are the room between an icon and its counter: 56 pixels for Santa and 68 for
    // the fish. A picture that failed to load would have width 0 and pass, so the loop above
    // asserts the loading first.
    EXPECT_LE(Image("gfx/icon_santa.png").w, 1116 - 1060) << "clears the lives counter";
    EXPECT_LE(Image("gfx/icon_fish.png").w, 1234 - 1166) << "clears the fish counter";
}

TEST_F(ArtTest, SpritesAreShapesNotBoxes) {
    for (const char* path : {"gfx/santa/santa_idle_01.png", "gfx/santa/santa_run_02.png",
                             "gfx/santa/santa_fish.png", "gfx/penguin/penguin_idle_01.png",
                             "gfx/dolphin_main.png", "gfx/icon_santa.png", "res/kz.png"}) {
        Image img(path);
        ASSERT_TRUE(img.loaded()) << path;
        int opaque = 0;
        for (const Pixel& p : img.px) {
            // Any alpha above 0 counts, so soft edges belong to the shape. For a 66 by 58 picture
            // the limits below allow from 575 to 3253 of its 3828 pixels.
            opaque += p.a > 0;
        }
        double share = opaque / static_cast<double>(img.px.size());
        EXPECT_GT(share, 0.15) << path;
        EXPECT_LT(share, 0.85) << path;
        EXPECT_EQ(img.at(0, 0).a, 0) << path << ": a corner shows the ground";
    }
}

TEST_F(ArtTest, TileSheetHoldsEveryTileTheLevelUses) {
    ASSERT_TRUE(sheet().loaded());
    // forTile finds tiles by dividing by the sheet's width, which works only if the rows hold
    // whole tiles.
    EXPECT_EQ(sheet().w % kTile, 0);
    EXPECT_EQ(sheet().h % kTile, 0);
    int tiles = (sheet().w / kTile) * (sheet().h / kTile);
    EXPECT_GE(tiles, 123);
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 80; ++col) {
            // Layer 1 of the level holds the tile numbers. One above the sheet's count would point
            // below its last row.
            EXPECT_LE(levelData[1][row][col], tiles);
        }
    }
}

TEST_F(ArtTest, NoWallBlackOrWaterBlueInTilesOrOverlays) {
    // The collision image marks walls and water by these two colours, so a stray pixel of either
    // in the art would act as an obstacle. Transparent pixels are skipped, and the bad ones are
    // counted to give one message for each picture.
    auto clean = [](const Image& img, const std::string& what) {
        int bad = 0;
        for (const Pixel& p : img.px) {
            if (p.a > 0 && (is(p, kWallColour) || is(p, kWaterColour))) {
                ++bad;
            }
        }
        EXPECT_EQ(bad, 0) << what;
    };
    clean(sheet(), "gfx/Tiles1.bmp");
    for (int i = 1; i <= 11; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "gfx/tileOver_%02d.png", i);
        clean(Image(path), path);
    }
}

TEST_F(ArtTest, SnowAndIceUseTheirKeyColoursAndOnlyWhereMeant) {
    EXPECT_GT(shareOf(sheet(), 3, kSnowColour), 0.9) << "plain snow takes footprints";
    EXPECT_GT(shareOf(sheet(), 5, kSlickIceColour), 0.9) << "plain ice is slick";
    for (int t : kSnowTiles) {
        EXPECT_EQ(shareOf(sheet(), t, kSlickIceColour), 0.0) << "snow tile " << t << " is slick";
        // Only these tiles must be mostly snow coloured. The others in the set need only be free
        // of the slick ice colour; the ice loop below works the same way.
        if (t == 3 || t == 12 || t == 15 || t == 22 || t == 23) {
            EXPECT_GT(shareOf(sheet(), t, kSnowColour), 0.6) << "snow tile " << t;
        }
    }
    for (int t : kIceTiles) {
        EXPECT_EQ(shareOf(sheet(), t, kSnowColour), 0.0) << "ice tile " << t << " takes prints";
        if (t == 5 || t == 16 || t == 19 || t == 20 || t == 25) {
            EXPECT_GT(shareOf(sheet(), t, kSlickIceColour), 0.6) << "ice tile " << t;
        }
    }
    // The borders hold both: snow on one side, ice on the other.
    for (int t : {4, 6}) {
        EXPECT_GT(shareOf(sheet(), t, kSnowColour), 0.3) << t;
        EXPECT_GT(shareOf(sheet(), t, kSlickIceColour), 0.3) << t;
    }
}

TEST_F(ArtTest, WaterRectanglesShowSeaAndOnlyThere) {
    for (const WaterShape& shape : kWaterShapes) {
        for (int i = 0; i < shape.tileCount; ++i) {
            int t = shape.tiles[i];
            // wet counts the faults inside the water, pixels that do not look like sea. dry counts
            // the pixels outside it, and dryButSea those among them that do.
            int wet = 0, dryButSea = 0, dry = 0;
            forTile(sheet(), t, [&](int x, int y, const Pixel& p) {
                if (inWater(t, x, y)) {
                    wet += !seaColoured(p);
                } else {
                    ++dry;
                    dryButSea += seaColoured(p);
                }
            });
            EXPECT_EQ(wet, 0) << "tile " << t << ": land drawn inside its water";
            // A tile that is water throughout has no land to judge. Elsewhere some dark blue is
            // tolerated: with 512 dry pixels, fewer than 51 may look like sea.
            if (dry > 0) {
                EXPECT_LT(dryButSea, dry / 10) << "tile " << t << ": sea drawn on its land";
            }
        }
    }
    // A tile outside the table shows no sea at all.
    int seaOnSnow = 0;
    forTile(sheet(), 3, [&](int, int, const Pixel& p) { seaOnSnow += seaColoured(p); });
    EXPECT_EQ(seaOnSnow, 0);
}

TEST_F(ArtTest, SantaStartsOnFootprintSnow) {
    int x = 532, y = 239;  // his foot point at the start
    // Pixel (532, 239) lies in column 16, row 7, at offset (20, 15) within the cell. The row index
    // comes first. The lines below find the tile on the sheet as forTile does and add that offset.
    int t = levelData[1][y / kTile][x / kTile];
    int sx = ((t - 1) * kTile) % sheet().w + x % kTile;
    int sy = ((t - 1) * kTile / sheet().w) * kTile + y % kTile;
    EXPECT_TRUE(is(sheet().at(sx, sy), kSnowColour));
}

TEST_F(ArtTest, FontsLoadAtTheSizesTheGamesUseWithTheirLicences) {
    // The TTF addon builds on the font addon, so the font addon has to be initialised first.
    ASSERT_TRUE(al_init_font_addon());
    ASSERT_TRUE(al_init_ttf_addon());
    const std::string dir = TEST_DATA_DIR;
    for (int size : {24, 30, 34}) {
        ALLEGRO_FONT* font =
            al_load_ttf_font((dir + "/gfx/manaspc.ttf").c_str(), size, ALLEGRO_TTF_MONOCHROME);
        ASSERT_NE(font, nullptr) << size;
        // Monospaced: the counters' digits line up.
        EXPECT_EQ(al_get_text_width(font, "iiii"), al_get_text_width(font, "WWWW")) << size;
        EXPECT_GT(al_get_text_width(font, "x3"), 0);
        al_destroy_font(font);
    }
    ALLEGRO_FONT* hippie = al_load_ttf_font((dir + "/res/hippie.ttf").c_str(), 50, 0);
    ASSERT_NE(hippie, nullptr);
    EXPECT_GT(al_get_text_width(hippie, "New Game"), 0);
    al_destroy_font(hippie);
    for (const char* licence : {"/gfx/manaspc.ttf.LICENSE.txt", "/res/hippie.ttf.LICENSE.txt"}) {
        std::ifstream in(dir + licence);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Leaving out the first letter matches both "License" and "license". A file that cannot be
        // opened gives an empty text, so a missing licence fails here too.
        EXPECT_NE(text.find("icense"), std::string::npos) << licence;
    }
}

TEST_F(ArtTest, OverlaysRepeatTheObjectsOfTheirTilesPixelForPixel) {
    // Drawn over an actor behind the object, an overlay must look exactly
    // like the object in the tile underneath, or the hiding would show.
    struct Pair {
        int overlay;  // 1-based file number
        int tile;
    };
    const Pair pairs[] = {{1, 37}, {2, 63}, {3, 64}, {4, 51}, {5, 52},
                          {6, 53}, {7, 54}, {8, 55}, {9, 65}, {10, 66}};
    for (const Pair& p : pairs) {
        char path[40];
        std::snprintf(path, sizeof path, "gfx/tileOver_%02d.png", p.overlay);
        Image over(path);
        ASSERT_TRUE(over.loaded()) << path;
        int opaque = 0, mismatched = 0;
        forTile(sheet(), p.tile, [&](int x, int y, const Pixel& t) {
            Pixel o = over.at(x, y);
            // Only fully opaque pixels are compared, as translucent ones blend with what lies
            // beneath. The minimum of more than 40 keeps an empty overlay from passing with no
            // mismatches.
            if (o.a == 255) {
                ++opaque;
                mismatched += o.r != t.r || o.g != t.g || o.b != t.b;
            }
        });
        EXPECT_GT(opaque, 40) << path << " hides something";
        EXPECT_EQ(mismatched, 0) << path << " over tile " << p.tile;
    }
}
