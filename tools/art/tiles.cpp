/*
 * Draws the tile sheet, the overlays and the wall marks in code. drawTile turns a tile number into
 * a picture: the plain fills lay snow, ice or sea over a whole tile, and the other painters start
 * from such a fill and add their marks. The tile number mostly serves as the seed too, so the
 * scatter varies between tiles yet repeats on every run. Fence, hut and lamp are drawn once as
 * transparent layers, which drawTile lays over the ground and makeOverlays hands out bare, so both
 * show the same pixels.
 */
#include "tiles.h"

#include <cmath>
#include <functional>
#include <map>

#include "map/level_tables.h"
#include "palette.h"

namespace {

using pal::kOutline;

// The grounds a shore can name for its land. shore() fills with snow for kSnow and with ice for
// any other value, so kSea does not give a land of water.
enum class Ground { kSnow, kIce, kSea };

// Snow: mostly the footprint colour, with a sprinkle of sparkle and shade so
// that prints still find it almost everywhere.
void snowFill(Canvas& c, int seed) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            // The hash is cut to 0 to 999, so the limits below read as parts in a thousand: 10
            // light, 4 bright, 12 shaded, and 974 that keep the footprint colour. Raising them
            // leaves fewer pixels where prints are found.
            std::uint32_t h = hash3(x, y, seed) % 1000;
            Rgba p = pal::kSnow;
            if (h < 10) {
                p = pal::kSnowLight;
            } else if (h < 14) {
                p = pal::kSnowBright;
            } else if (h < 26) {
                p = pal::kSnowShade;
            }
            c.set(x, y, p);
        }
    }
}

// Slick ice: the sliding colour with long diagonal glints and faint cracks.
void iceFill(Canvas& c, int seed) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            c.set(x, y, pal::kIce);
            // d stays the same along lines that move two pixels left for each row down, and the
            // lines repeat every 37 pixels across. The hash, taken per block of 6 by 6 pixels,
            // breaks them up: where it leaves 1 or 2 a glint shows, and where it leaves 0 a crack
            // shows one pixel further right.
            int d = (x + 2 * y + seed * 7) % 37;
            if (d == 0 && hash3(x / 6, y / 6, seed) % 3 != 0) {
                c.set(x, y, pal::kIceGlint);
            } else if (d == 1 && hash3(x / 6, y / 6, seed) % 3 == 0) {
                c.set(x, y, pal::kIceCrack);
            }
        }
    }
}

// Open sea: dark water with short moonlit ripples.
void seaFill(Canvas& c, int seed) {
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            c.set(x, y, pal::kSea);
        }
    }
    for (int row = 0; row < 4; ++row) {
        // Each ripple has its own band of 8 rows, and the added 0 to 2 keeps the spacing uneven.
        // With seed 1 the four lie in rows 4, 13, 19 and 28.
        int y = row * 8 + 3 + (seed + row) % 3;
        int x0 = static_cast<int>(hash3(row, seed, 5) % 24);
        int len = 4 + static_cast<int>(hash3(row, seed, 6) % 5);
        for (int x = x0; x < x0 + len && x < kTileSize; ++x) {
            c.set(x, y, pal::kSeaLight);
            // x0 is at most 23 and len at most 8, so even this shifted pixel stays within column
            // 31.
            c.set(x + 1, y + 1, pal::kSeaDeep);
        }
        // The short second glint sits 14 columns on and wraps at 28: x0 of 20 gives 34 % 28 = 6.
        int x1 = (x0 + 14) % 28;
        c.set(x1, y + 4, pal::kSeaLight);
        c.set(x1 + 1, y + 4, pal::kSeaLight);
    }
}

// Tells whether a pixel lies in the tile's water. A rectangle includes x1 and y1 but not x2 and
// y2, and a tile with no rectangles is dry throughout. The array has room for two, so
// waterRectsOfTile must not report more.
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

// A shore: the land's own texture, the sea exactly inside the water
// rectangles, a cliff face where the land looks down onto the water and a
// bright rim along the other edges.
void shore(Canvas& c, int tile, Ground land, int seed) {
    Canvas sea(kTileSize, kTileSize);
    seaFill(sea, seed);
    if (land == Ground::kSnow) {
        snowFill(c, seed);
    } else {
        iceFill(c, seed);
    }
    auto water = [&](int x, int y) {
        // Pixels outside the tile count as dry, since the neighbouring tile is not known here. The
        // tests below that look for missing water therefore check the tile's border as well;
        // without that, sea that runs on into the next tile would get a shadow or foam along the
        // join.
        if (x < 0 || y < 0 || x >= kTileSize || y >= kTileSize) {
            return false;
        }
        return inWater(tile, x, y);
    };
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            if (water(x, y)) {
                Rgba p = sea.get(x, y);
                // Two rows of shadow under the cliff, one branch a row.
                if (!water(x, y - 1) && y > 0) {  // NOLINT(bugprone-branch-clone)
                    p = pal::kSeaDeep;
                } else if (!water(x, y - 2) && y > 1) {
                    p = pal::kSeaDeep;
                } else if ((!water(x - 1, y) && x > 0) || (!water(x + 1, y) && x < 31) ||
                           (!water(x, y + 1) && y < 31)) {
                    p = pal::kSeaFoam;
                }
                c.set(x, y, p);
                continue;
            }
            // Distance to water straight below, for the cliff face.
            int below = 99;
            // The nearest water within five rows picks the tone of the cliff, and 99 stands for
            // none. With water from row 16 down, rows 15 and 14 are dark, 13 and 12 middle and 11
            // the light top edge, while rows 16 and 17 get the shadow.
            for (int k = 1; k <= 5; ++k) {
                if (water(x, y + k)) {
                    below = k;
                    break;
                }
            }
            if (below <= 5) {
                const Rgba face[] = {pal::kCliffDark, pal::kCliffDark, pal::kCliff, pal::kCliff,
                                     pal::kCliffTop};
                c.set(x, y, face[below - 1]);
            } else if (water(x - 1, y) || water(x + 1, y) || water(x, y - 1)) {
                c.set(x, y, pal::kCliffTop);
            } else if (water(x - 2, y) || water(x + 2, y) || water(x, y - 2)) {
                c.set(x, y, land == Ground::kSnow ? pal::kSnowShade : pal::kIceCrack);
            }
        }
    }
}

// A wavy seam between snow and ice; vertical seams for the left and right
// borders, horizontal ones for the top and bottom.
void border(Canvas& c, bool snowFirst, bool vertical, int seed) {
    Canvas snow(kTileSize, kTileSize), ice(kTileSize, kTileSize);
    snowFill(snow, seed);
    iceFill(ice, seed);
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            // One loop serves both directions: along follows the seam, and across counts from the
            // left or the top edge. The two waves add up to at most 4.5 pixels, so the seam stays
            // between 11.5 and 20.5 whatever the seed.
            int along = vertical ? y : x;
            int across = vertical ? x : y;
            float seam = 16.0f + 3.0f * std::sin(along * 0.39f + seed) +
                         1.5f * std::sin(along * 1.1f + 2.0f * seed);
            bool first = across < seam;
            // snowFirst decides which side is snow. When it is false, a pixel before the seam has
            // first true, the two differ and the pixel becomes ice.
            bool isSnow = first == snowFirst;
            Rgba p = isSnow ? snow.get(x, y) : ice.get(x, y);
            float d = across - seam;
            // Within one pixel of the seam both sides get an edge colour. From one to two pixels
            // only the snow side is shaded, and the ice keeps its own texture.
            if (std::fabs(d) < 1.0f) {
                p = isSnow ? pal::kSnowLight : pal::kIceCrack;
            } else if (std::fabs(d) < 2.0f && isSnow) {
                p = pal::kSnowShade;
            }
            c.set(x, y, p);
        }
    }
}

void drift(Canvas& c, int seed) {
    snowFill(c, seed);
    // The centre falls in columns 10 to 21 and rows 12 to 19, which keeps the whole heap inside
    // the tile. Shade, body and highlight must be drawn in this order, as each covers part of the
    // one before.
    float cx = 10.0f + hash3(seed, 1, 2) % 12;
    float cy = 12.0f + hash3(seed, 3, 4) % 8;
    c.fillEllipse(cx + 1, cy + 1.5f, 8, 3.5f, pal::kSnowShade);
    c.fillEllipse(cx, cy, 8, 3.5f, pal::kSnowLight);
    c.fillEllipse(cx - 2, cy - 1, 3.5f, 1.2f, pal::kSnowBright);
}

// Ripples that the wind drew into the snow.
void windRipples(Canvas& c, int seed) {
    snowFill(c, seed);
    for (int k = 0; k < 3; ++k) {
        int y0 = 6 + k * 9 + static_cast<int>(hash3(seed, k, 5) % 3);
        int x0 = 3 + static_cast<int>(hash3(seed, k, 6) % 10);
        for (int x = 0; x < 12; ++x) {
            // The rounded sine gives -1, 0 or 1, and twelve columns make almost one full wave.
            int dy = static_cast<int>(std::lround(1.2 * std::sin(x * 0.5)));
            c.set(x0 + x, y0 + dy, pal::kSnowShade);
            if (x % 3 == 0) {
                c.set(x0 + x, y0 + dy - 1, pal::kSnowLight);
            }
        }
    }
}

void pebbles(Canvas& c, int seed) {
    snowFill(c, seed);
    const std::vector<Rgba> stone = {pal::kStoneDark, pal::kStone, pal::kStoneLight};
    for (int i = 0; i < 2; ++i) {
        float x = 6.0f + hash3(seed, i, 7) % 20;
        float y = 6.0f + hash3(seed, i, 8) % 20;
        float r = 1.5f + (hash3(seed, i, 9) % 2) * 0.5f;
        // The stone gets a canvas of its own because outline() works around opaque regions, and
        // the snow tile is opaque everywhere. The shadow goes onto the snow before the stone is
        // laid over it.
        Canvas s(kTileSize, kTileSize);
        s.shadeEllipse(x, y, r + 1, r, stone);
        s.outline(pal::kShadowInk);
        c.fillEllipse(x + 1, y + 2, r + 1.5f, r * 0.7f, pal::kSnowShade);
        c.draw(s, 0, 0);
    }
}

void sparkles(Canvas& c, int seed) {
    snowFill(c, seed);
    for (int i = 0; i < 4; ++i) {
        // Centres stay within 4 to 27, so the arms fit in the tile. A later star may paint over an
        // earlier one.
        int x = 4 + hash3(seed, i, 11) % 24;
        int y = 4 + hash3(seed, i, 12) % 24;
        c.set(x, y, pal::kIceGlint);
        c.set(x - 1, y, pal::kSnowBright);
        c.set(x + 1, y, pal::kSnowBright);
        c.set(x, y - 1, pal::kSnowBright);
        c.set(x, y + 1, pal::kSnowBright);
    }
}

void twigs(Canvas& c, int seed) {
    snowFill(c, seed);
    // x0 is 6 to 13 and y0 is 20 to 25. The side shoot ends at x0 + 17, at most 30, and the berry
    // sits at y0 - 11, at least 9, so nothing leaves the tile.
    float x0 = 6.0f + hash3(seed, 1, 13) % 8, y0 = 20.0f + hash3(seed, 2, 13) % 6;
    float x1 = x0 + 16, y1 = y0 - 8;
    c.line(x0 + 1, y0 + 2, x1 + 1, y1 + 2, pal::kSnowShade);
    c.line(x0, y0, x1, y1, pal::kWoodDark);
    c.line(x0 + 8, y0 - 4, x0 + 11, y0 - 10, pal::kWoodDark);
    c.line(x0 + 12, y0 - 6, x0 + 17, y0 - 4, pal::kWood);
    c.set(static_cast<int>(x0 + 11), static_cast<int>(y0 - 11), pal::kRed);  // a frozen berry
}

void tracks(Canvas& c, int seed) {
    snowFill(c, seed);
    for (int i = 0; i < 4; ++i) {
        int x = 5 + i * 7;
        // Even prints land in rows 18 to 20 and odd ones in rows 10 to 12, like a left and a right
        // foot in turn.
        int y = (i % 2 ? 10 : 18) + static_cast<int>(hash3(seed, i, 3) % 3);
        c.fillEllipse(x + 1.5f, y + 1.5f, 1.8f, 1.6f, pal::kSnowDeep);
        c.set(x, y - 2, pal::kSnowShade);
        c.set(x + 2, y - 2, pal::kSnowShade);
    }
}

void cracks(Canvas& c, int seed) {
    iceFill(c, seed);
    float x = 2.0f + hash3(seed, 0, 21) % 6, y = 4.0f + hash3(seed, 1, 21) % 20;
    for (int i = 0; i < 7; ++i) {
        float nx = x + 3 + hash3(seed, i, 22) % 3;
        // The remainder is made an int before 3 is taken off. The hash is unsigned, so 0 - 3 would
        // otherwise wrap to a huge number instead of giving a step from -3 to 3.
        float ny = y + static_cast<float>(static_cast<int>(hash3(seed, i, 23) % 7) - 3);
        // The lighter line lies one row lower and goes first, so the dark one wins where the two
        // overlap.
        c.line(x, y + 1, nx, ny + 1, pal::kIceCrack);
        c.line(x, y, nx, ny, pal::kIceCrackDeep);
        if (i == 3) {
            c.line(nx, ny, nx + 2, ny - 5, pal::kIceCrackDeep);
        }
        x = nx;
        y = ny;
    }
}

void scratches(Canvas& c, int seed) {
    iceFill(c, seed);
    for (int k = 0; k < 2; ++k) {
        float r = 18.0f + k * 5;
        for (int a = 0; a < 60; ++a) {
            // Sixty steps of 0.02 sweep a little over a radian around (36, 30), a centre to the
            // right of the tile, so that the scratches are long, shallow arcs. With seed 19 the
            // inner arc starts at (22, 17).
            float t = 3.7f + a * 0.02f + seed * 0.01f;
            c.set(static_cast<int>(16 + r * std::cos(t) + 20),
                  static_cast<int>(30 + r * std::sin(t)), pal::kIceCrack);
        }
    }
}

void bubbles(Canvas& c, int seed) {
    iceFill(c, seed);
    for (int i = 0; i < 5; ++i) {
        float x = 5.0f + hash3(seed, i, 31) % 22, y = 5.0f + hash3(seed, i, 32) % 22;
        float r = 1.0f + hash3(seed, i, 33) % 3;
        // The wider disc goes first, and the bright one on top leaves a rim of 0.8 pixels.
        c.fillEllipse(x, y, r + 0.8f, r + 0.8f, pal::kIceCrack);
        c.fillEllipse(x, y, r, r, pal::kIceGlint);
    }
}

void frost(Canvas& c, int seed) {
    iceFill(c, seed);
    for (int i = 0; i < 3; ++i) {
        int x = 6 + hash3(seed, i, 41) % 20, y = 6 + hash3(seed, i, 42) % 20;
        for (int d = -3; d <= 3; ++d) {
            c.set(x + d, y, pal::kIceGlint);
            c.set(x, y + d, pal::kIceGlint);
            // At d = 0 this replaces the glint just set in the centre. The diagonal runs one way
            // only, from upper left to lower right.
            if (d >= -2 && d <= 2) {
                c.set(x + d, y + d, pal::kIceCrack);
            }
        }
    }
}

// Adds one of four kinds of detail to the plain sea. Kinds 0 to 2 are tested for and any other
// value gets the wave crests, where the seed changes nothing but the sea beneath.
void seaVariant(Canvas& c, int kind, int seed) {
    seaFill(c, seed);
    if (kind == 0) {  // a patch of slush
        for (int i = 0; i < 6; ++i) {
            int x = 4 + hash3(seed, i, 51) % 24, y = 4 + hash3(seed, i, 52) % 24;
            c.fillEllipse(x, y, 2.0f, 1.2f, pal::kSeaFoam);
        }
    } else if (kind == 1) {  // the moon's glint
        for (int y = 0; y < 32; y += 3) {
            // The half width is 3 to 8 and jumps from row to row, which makes the glint ragged.
            // With seed 50, row 0 gets 5 and covers columns 11 to 20, and row 3 gets 8 and covers
            // 8 to 23.
            int w = 3 + (y * 7 + seed) % 6;
            for (int x = 16 - w; x < 16 + w; ++x) {
                c.set(x, y, (x + y) % 5 == 0 ? pal::kSeaFoam : pal::kSeaLight);
            }
        }
    } else if (kind == 2) {  // deep, calm water: long dark swells
        for (int k = 0; k < 2; ++k) {
            int y = 9 + k * 14;
            int x0 = static_cast<int>(hash3(seed, k, 53) % 16);
            for (int x = x0; x < x0 + 9; ++x) {
                c.set(x, y, pal::kSeaDeep);
            }
        }
    } else {  // wave crests
        for (int k = 0; k < 3; ++k) {
            int y = 6 + k * 10;
            for (int x = 0; x < 32; ++x) {
                // k * 9 shifts each crest along the wave, so the three do not rise and fall
                // together.
                int dy = static_cast<int>(std::lround(1.5 * std::sin((x + k * 9) * 0.4)));
                c.set(x, y + dy, pal::kSeaLight);
                if ((x + k) % 7 == 0) {
                    c.set(x, y + dy - 1, pal::kSeaFoam);
                }
            }
        }
    }
}

// ---- objects, drawn as transparent layers so the same pixels become the
// tiles and the overlays that hide actors behind them.

std::vector<Rgba> ramp(Rgba dark, Rgba mid, Rgba light) {
    // Keeps the order from dark to light that shadeEllipse takes its tones in.
    return {dark, mid, light};
}

// The rails run the full width so that fences in adjoining tiles meet. The posts follow and cover
// them, and the outline comes last because it goes around whatever is opaque by then.
Canvas fenceLayer() {
    Canvas f(kTileSize, kTileSize);
    for (int rail : {12, 20}) {
        f.fillRect(0, rail, 32, 3, pal::kWood);
        f.fillRect(0, rail, 32, 1, pal::kWoodLight);
        f.fillRect(0, rail + 2, 32, 1, pal::kWoodDark);
    }
    for (int post : {6, 22}) {
        f.fillRect(post, 7, 4, 22, pal::kWood);
        f.fillRect(post, 7, 1, 22, pal::kWoodLight);
        f.fillRect(post + 3, 7, 1, 22, pal::kWoodDark);
        f.fillEllipse(post + 2.0f, 7.0f, 3.0f, 2.0f, pal::kSnowBright);
    }
    for (int x = 0; x < 32; ++x) {  // snow lying on the top rail
        // The product's remainder takes each value from 0 to 10 once in 11 columns, so 8 of every
        // 11 pixels get snow, with the gaps spread out.
        if ((x * 5) % 11 < 8) {
            f.set(x, 11, pal::kSnowBright);
        }
    }
    f.outline(kOutline);
    return f;
}

// A fisherman's hut, 64 x 64: a snowy gable roof over a plank wall. The
// bottom cells come in a door, window, crates and barrel version.
Canvas hutLayer(bool door, bool window) {
    // door chooses between a door and crates on the left, and window between a window and a barrel
    // on the right. Later shapes cover earlier ones, so wall, roof, gable and fittings have to
    // stay in this order.
    Canvas h(64, 64);
    // wall
    h.fillRect(5, 28, 54, 36, pal::kWood);
    for (int y = 30; y < 64; y += 6) {
        h.fillRect(5, y, 54, 1, pal::kWoodDark);
        h.fillRect(5, y + 1, 54, 1, pal::kWoodLight);
    }
    h.fillRect(5, 28, 2, 36, pal::kWoodDark);
    h.fillRect(57, 28, 2, 36, pal::kWoodDark);
    // roof: dark eaves under a thick cap of snow
    h.fillPolygon({0, 30, 32, 4, 64, 30, 64, 36, 32, 10, 0, 36}, pal::kRedDark);
    h.fillPolygon({0, 28, 32, 1, 64, 28, 64, 32, 32, 6, 0, 32}, pal::kRed);
    h.fillPolygon({2, 25, 32, 0, 62, 25, 60, 28, 32, 4, 4, 28}, pal::kSnowBright);
    for (int x = 4; x < 60; x += 5) {  // icicles on the eaves
        int len = 2 + static_cast<int>(hash3(x, 1, 77) % 4);
        // Follows the lower edge of the dark eaves, which climbs from row 36 at the sides to row
        // 10 in the middle, 26 rows in 32 columns. Column 4 gives 36 - 3 = 33 and gets an icicle;
        // column 14 gives 25, above the limit of 28 and beside the gable, and gets none.
        int y = 30 + (x < 32 ? -(x * 26 / 32) : -((64 - x) * 26 / 32)) + 6;
        if (y > 28) {
            h.fillRect(x, y, 1, len, pal::kCliffTop);
        }
    }
    // gable with a round window
    h.fillPolygon({14, 28, 32, 12, 50, 28}, pal::kWoodLight);
    h.fillEllipse(32, 22, 4, 4, pal::kWoodDark);
    h.fillEllipse(32, 22, 3, 3, pal::kWindow);
    if (door) {
        h.fillRect(12, 40, 14, 24, pal::kWoodDark);
        h.fillRect(13, 41, 12, 23, pal::kWood);
        h.fillRect(18, 41, 1, 23, pal::kWoodDark);
        h.set(22, 53, pal::kGold);
        h.shadeEllipse(19, 36, 5, 5, ramp(pal::kPineDark, pal::kPine, pal::kPineLight));
        // The small wooden disc in the middle turns the green one into a wreath.
        h.fillEllipse(19, 36, 2, 2, pal::kWood);
        h.fillRect(18, 39, 3, 2, pal::kRed);
    } else {  // crates stacked against the wall
        // Each entry is left, top and size. The first two crates both end at row 63, and the
        // third, 36 + 12 = 48, rests on top of the first.
        for (auto [x, y, s] : {std::tuple<int, int, int>{8, 48, 15}, {22, 52, 11}, {11, 36, 12}}) {
            h.fillRect(x, y, s, s, pal::kWoodLight);
            h.fillRect(x, y, s, 1, pal::kSnowBright);
            h.fillRect(x + s - 1, y + 1, 1, s - 1, pal::kWoodDark);
            h.fillRect(x, y + s - 1, s, 1, pal::kWoodDark);
            h.line(x + 1, y + 1, x + s - 2, y + s - 2, pal::kWood);
        }
    }
    if (window) {
        h.fillRect(38, 38, 16, 14, pal::kWoodDark);
        h.fillRect(40, 40, 12, 10, pal::kWindow);
        h.fillRect(40, 40, 5, 4, pal::kLampGlow);
        h.fillRect(45, 40, 2, 10, pal::kWoodDark);
        h.fillRect(40, 44, 12, 2, pal::kWoodDark);
        h.fillRect(37, 52, 18, 2, pal::kSnowBright);
    } else {  // a barrel
        h.fillRect(38, 44, 16, 20, pal::kWood);
        h.fillRect(38, 44, 3, 20, pal::kWoodLight);
        h.fillRect(51, 44, 3, 20, pal::kWoodDark);
        h.fillRect(38, 48, 16, 2, pal::kStoneDark);
        h.fillRect(38, 58, 16, 2, pal::kStoneDark);
        h.fillEllipse(46, 44, 8, 2.5f, pal::kSnowBright);
    }
    h.outline(kOutline);
    return h;
}

// A candy-striped lamp post, 32 x 96, its lantern centred on the lamp
// light's spot (20, 20) of the top cell; its foot stands in the top 12 rows
// of the lowest cell, so it can stand at the water's edge.
Canvas lampLayer() {
    Canvas l(kTileSize, 96);
    for (int y = 26; y < 74; ++y) {
        for (int x = 18; x < 23; ++x) {
            // The sum of x and y makes the stripes slant, each four pixels wide. In column 20, row
            // 26 gives 46 / 4 = 11, which is odd and white, and row 28 gives 12, which is red. The
            // outer columns take a lighter and a darker tone to make the post look round.
            bool stripe = ((x + y) / 4) % 2 == 0;
            Rgba p = stripe ? pal::kRed : pal::kSnowBright;
            if (x == 18) {
                p = stripe ? pal::kRedLight : rgb(244, 246, 250);
            } else if (x == 22) {
                p = stripe ? pal::kRedDark : pal::kSnowShade;
            }
            l.set(x, y, p);
        }
    }
    // The base covers the end of the pole and reaches row 74; the outline adds row 75, the last of
    // the 12 rows the foot may use.
    l.fillRect(15, 70, 11, 5, pal::kStoneDark);
    l.fillRect(16, 69, 9, 2, pal::kStone);
    l.fillRect(16, 69, 3, 1, pal::kStoneLight);
    // the lantern
    l.fillPolygon({13, 11, 20, 5, 27, 11}, pal::kStoneDark);
    l.fillRect(14, 11, 13, 15, pal::kStoneDark);
    l.fillRect(15, 12, 11, 12, pal::kGold);
    l.fillRect(16, 13, 9, 10, pal::kLampGlow);
    l.fillRect(20, 12, 1, 12, pal::kGoldDark);
    l.fillRect(14, 24, 13, 2, pal::kStone);
    l.set(20, 4, pal::kGold);
    // a sprig of holly
    l.fillEllipse(17, 28, 2.5f, 1.5f, pal::kPine);
    l.fillEllipse(23, 28, 2.5f, 1.5f, pal::kPine);
    l.set(20, 28, pal::kRed);
    l.set(21, 29, pal::kRed);
    l.outline(kOutline);
    return l;
}

Canvas iceBlock() {
    Canvas b(kTileSize, kTileSize);
    b.fillRect(4, 8, 24, 20, rgb(118, 162, 204));
    b.fillRect(4, 8, 24, 5, rgb(154, 194, 226));
    // The top face is drawn after the front and covers its first row, so the two meet without a
    // gap.
    b.fillRect(4, 3, 24, 6, rgb(204, 226, 240));
    b.fillRect(5, 4, 6, 2, pal::kIceGlint);
    b.fillRect(6, 14, 2, 10, rgb(170, 206, 232));
    b.line(14, 12, 20, 24, rgb(96, 140, 186));
    b.outline(kOutline);
    return b;
}

Canvas rock() {
    Canvas r(kTileSize, kTileSize);
    r.shadeEllipse(16, 18, 12, 10, {pal::kStoneDark, pal::kStone, pal::kStone, pal::kStoneLight});
    r.fillEllipse(14, 11, 8, 4, pal::kSnowBright);
    r.fillEllipse(13, 10, 4, 2, rgb(240, 244, 248));
    r.outline(kOutline);
    return r;
}

// Lays an opaque patch in the snow's shade colour, so it suits snowy ground only. Call it after
// the ground is filled and before the object is drawn, or it hides the object's foot.
void groundShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    c.fillEllipse(cx, cy, rx, ry, pal::kSnowShade);
}

// The shared objects, each with transparent surroundings. Their cells are cut out with crop()
// where a tile or an overlay needs them.
struct Layers {
    Canvas fence = fenceLayer();
    Canvas hutDoorWindow = hutLayer(true, true);
    Canvas hutCratesBarrel = hutLayer(false, false);
    Canvas lamp = lampLayer();
};

// The layers are built on the first call and are read-only from then on, so every caller gets the
// same pixels without drawing them again.
const Layers& layers() {
    static const Layers l;
    return l;
}

// The tiles a shore picks, by the land they belong to.
const std::map<int, Ground> kShoreLand = {
    {2, Ground::kSnow},   {93, Ground::kSnow},  {102, Ground::kSnow}, {7, Ground::kSnow},
    {99, Ground::kSnow},  {110, Ground::kSnow}, {8, Ground::kSnow},   {72, Ground::kSnow},
    {74, Ground::kSnow},  {75, Ground::kSnow},  {30, Ground::kSnow},  {41, Ground::kSnow},
    {45, Ground::kSnow},  {9, Ground::kSnow},   {80, Ground::kSnow},  {13, Ground::kSnow},
    {100, Ground::kSnow}, {17, Ground::kSnow},  {29, Ground::kSnow},  {32, Ground::kIce},
    {109, Ground::kIce},  {111, Ground::kIce},  {91, Ground::kIce},   {112, Ground::kIce},
    {120, Ground::kIce},  {18, Ground::kIce},   {39, Ground::kIce},   {21, Ground::kIce},
    {113, Ground::kIce},  {69, Ground::kIce},   {28, Ground::kIce},   {121, Ground::kIce},
};

// Draws the tile with number t. Numbers with a picture of their own are handled in the switch,
// then the shore table is searched, and what is left gets a spare ground. A number listed in both
// places would never reach the shore table, since its case returns first.
Canvas drawTile(int t) {
    Canvas c(kTileSize, kTileSize, pal::kSnow);
    const Layers& L = layers();
    switch (t) {
        case 1:
            seaFill(c, 1);
            return c;
        case 48:
            seaVariant(c, 0, t);
            return c;
        case 50:
            seaVariant(c, 1, t);
            return c;
        case 92:
            seaVariant(c, 2, t);
            return c;
        case 101:
            seaVariant(c, 3, t);
            return c;
        case 3:
            snowFill(c, 3);
            return c;
        case 5:
            iceFill(c, 5);
            return c;
        case 4:
            // The flags are snow first and vertical seam: tile 4 has snow on the left, 6 on the
            // right, 10 at the top and 11 at the bottom.
            border(c, true, true, 4);
            return c;
        case 6:
            border(c, false, true, 6);
            return c;
        case 10:
            border(c, true, false, 10);
            return c;
        case 11:
            border(c, false, false, 11);
            return c;
        case 12:
            drift(c, t);
            return c;
        case 14:
            pebbles(c, t);
            return c;
        case 15:
            sparkles(c, t);
            return c;
        case 22:
            windRipples(c, t);
            return c;
        case 23:
            tracks(c, t);
            return c;
        case 16:
            cracks(c, t);
            return c;
        case 19:
            scratches(c, t);
            return c;
        case 20:
            bubbles(c, t);
            return c;
        case 25:
            frost(c, t);
            return c;
        case 37:
            snowFill(c, t);
            groundShadow(c, 16, 29, 17, 3);
            c.draw(L.fence, 0, 0);
            return c;
        case 51:
        case 52:
        case 63:
        case 64:
        case 65:
        case 66: {
            snowFill(c, t);
            // The hut takes four cells, with 51 and 52 as the roof and two choices for the lower
            // half. Tile 64, for example, is bottom and right in the crates version, so it shows
            // the cell at (32, 32), the barrel.
            bool bottom = t != 51 && t != 52;
            bool left = t == 51 || t == 63 || t == 65;
            const Canvas& hut = (t == 63 || t == 64) ? L.hutCratesBarrel : L.hutDoorWindow;
            c.draw(hut.crop(left ? 0 : 32, bottom ? 32 : 0, 32, 32), 0, 0);
            return c;
        }
        case 60:
        case 62:
            snowFill(c, t);
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 32; ++x) {
                    // Cuts one end of the shadow strip at a slant. On tile 62 it starts at column
                    // 5 in row 0 and at column 1 in row 4; on tile 60 it ends at column 26 in row
                    // 0 and at column 30 in row 4.
                    bool edge = (t == 62 && x < 5 - y) || (t == 60 && x > 26 + y);
                    if (!edge) {
                        c.set(x, y, y < 3 ? pal::kSnowDeep : pal::kSnowShade);
                    }
                }
            }
            return c;
        case 53:
            snowFill(c, t);
            c.draw(L.lamp.crop(0, 0, 32, 32), 0, 0);
            return c;
        case 54:
            snowFill(c, t);
            c.draw(L.lamp.crop(0, 32, 32, 32), 0, 0);
            return c;
        case 55:
            snowFill(c, t);
            groundShadow(c, 22, 11, 9, 2.5f);
            c.draw(L.lamp.crop(0, 64, 32, 32), 0, 0);
            return c;
        case 76:
            snowFill(c, t);
            groundShadow(c, 18, 28, 14, 3);
            c.draw(iceBlock(), 0, 0);
            return c;
        case 77:
            snowFill(c, t);
            groundShadow(c, 18, 27, 13, 3);
            c.draw(rock(), 0, 0);
            return c;
        default:
            break;
    }
    auto shoreLand = kShoreLand.find(t);
    if (shoreLand != kShoreLand.end()) {
        shore(c, t, shoreLand->second, t);
        if (t == 45) {  // the lamp's foot at the water's edge
            // The shore has to be complete before this, as it sets every pixel of the tile or
            // leaves its own fill there.
            groundShadow(c, 22, 10, 8, 2);
            c.draw(L.lamp.crop(0, 64, 32, 32), 0, 0);
        }
        return c;
    }
    // Spare tiles of the sheet: more snow and ice to paint with.
    switch (t % 6) {
        // Spreads the remaining numbers over six grounds by remainder: 26 leaves 2 and gets twigs,
        // which are drawn nowhere else.
        case 0:
            drift(c, t);
            break;
        case 1:
            sparkles(c, t);
            break;
        case 2:
            twigs(c, t);
            break;
        case 3:
            bubbles(c, t);
            break;
        case 4:
            cracks(c, t);
            break;
        default:
            snowFill(c, t);
            break;
    }
    return c;
}

}  // namespace

// Lays the tiles out row by row. Numbers start at 1 while cells start at 0, hence t - 1.
Canvas makeTileSheet() {
    Canvas sheet(kSheetColumns * kTileSize, kSheetRows * kTileSize);
    for (int t = 1; t <= kSheetColumns * kSheetRows; ++t) {
        int x = ((t - 1) * kTileSize) % (kSheetColumns * kTileSize);
        // The division drops the remainder and so gives the row, which is then scaled to pixels.
        // If the sheet had ten columns, tile 12 would give 352 / 320 = 1 and land at (32, 32).
        int y = ((t - 1) * kTileSize / (kSheetColumns * kTileSize)) * kTileSize;
        sheet.draw(drawTile(t), x, y);
    }
    return sheet;
}

// The order of the list is part of the result: the art generator numbers its files by position,
// from tileOver_01 for the fence to tileOver_11 for the shrub. A new overlay put in the middle
// would rename those after it.
std::vector<Canvas> makeOverlays() {
    const Layers& L = layers();
    std::vector<Canvas> out;
    out.push_back(L.fence);                                 // 40
    out.push_back(L.hutCratesBarrel.crop(0, 32, 32, 32));   // 41 crates
    out.push_back(L.hutCratesBarrel.crop(32, 32, 32, 32));  // 42 barrel
    out.push_back(L.hutDoorWindow.crop(0, 0, 32, 32));      // 73 roof, left
    out.push_back(L.hutDoorWindow.crop(32, 0, 32, 32));     // 74 roof, right
    out.push_back(L.lamp.crop(0, 0, 32, 32));               // 105 lantern
    out.push_back(L.lamp.crop(0, 32, 32, 32));              // 75 pole
    out.push_back(L.lamp.crop(0, 64, 32, 32));              // 43 foot
    out.push_back(L.hutDoorWindow.crop(0, 32, 32, 32));     // 44 door
    out.push_back(L.hutDoorWindow.crop(32, 32, 32, 32));    // 45 window
    Canvas spare(kTileSize, kTileSize);                     // 46: a snowy shrub
    spare.shadeEllipse(16, 22, 10, 8, {pal::kPineDark, pal::kPine, pal::kPineLight});
    spare.fillEllipse(14, 17, 6, 3, pal::kSnowBright);
    spare.outline(kOutline);
    out.push_back(spare);
    return out;
}

// Draws one cell for each combination of walls, with strips along the sides whose bits are set: 1
// top, 2 left, 4 bottom, 8 right. The rest stays transparent, and cell 0 is empty. Four rows of
// four hold 16 cells, so more combinations need a larger sheet.
Canvas makeWallTiles() {
    constexpr int kColumns = 4;
    constexpr int kStrip = 4;  // as thick as the walls the map lays in its collision image
    constexpr Rgba kStripColour = rgb(200, 40, 40);
    Canvas sheet(kColumns * kTileSize, kColumns * kTileSize);
    for (int bits = 0; bits < kWallBitCombinations; ++bits) {
        // The remainder is taken first and then scaled. Bits 6 land in column 2 of row 1, at (64,
        // 32), with strips on the left and at the bottom.
        const int x = bits % kColumns * kTileSize;
        const int y = bits / kColumns * kTileSize;
        if ((bits & 1) != 0) {
            sheet.fillRect(x, y, kTileSize, kStrip, kStripColour);
        }
        if ((bits & 2) != 0) {
            sheet.fillRect(x, y, kStrip, kTileSize, kStripColour);
        }
        if ((bits & 4) != 0) {
            sheet.fillRect(x, y + kTileSize - kStrip, kTileSize, kStrip, kStripColour);
        }
        if ((bits & 8) != 0) {
            sheet.fillRect(x + kTileSize - kStrip, y, kStrip, kTileSize, kStripColour);
        }
    }
    return sheet;
}
