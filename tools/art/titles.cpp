/*
 * Paints title pictures and a particle texture in code, with no image or font read from disk.
 * Words go through one path: a small bitmap alphabet is enlarged cell by cell, shaded, outlined
 * and trimmed with snow or icicles, then laid over its own shadow and centred or framed on a
 * larger canvas. Later drawing covers earlier drawing, so the order of the steps decides what
 * shows. Sparkles come last because they look for pixels that are still empty.
 */
#include "titles.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "palette.h"

namespace {

// The casts keep only the low 8 bits, so callers must stay within 0 to 255; 256 would wrap to 0.
constexpr Rgba rgba(int r, int g, int b, int a) {
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

// A chunky 5 x 7 alphabet of our own for the title lettering.
const std::map<char, std::array<const char*, 7>> kGlyphs = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// A character missing from the alphabet, such as J or a lower-case letter, reads as blank but
// still takes up its place in the word. x and y are not checked: they must stay within 0 to 4 and
// 0 to 6, so callers test for the edge before asking about a neighbour.
bool glyphPixel(char ch, int x, int y) {
    auto it = kGlyphs.find(ch);
    return it != kGlyphs.end() && it->second[y][x] == '#';
}

// The scale is the side in pixels of one glyph cell, and the gap is the space in pixels between
// letters.
struct TextStyle {
    int scale;
    int gap;
    Rgba top, bottom;  // the letters' gradient
    int outline;       // outline thickness in pixels
    bool snowCaps;
    bool icicles;
};

// Blends from a at t = 0 to b at t = 1. The result is always opaque, whatever alpha the inputs
// have.
Rgba mix(Rgba a, Rgba b, float t) {
    // Channels are never negative, so adding a half rounds to nearest.
    auto m = [t](int u, int v) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        return static_cast<std::uint8_t>(u + (v - u) * t + 0.5f);
    };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// Each letter advances by five cells and a gap, and the gap after the last one is taken off: 12
// letters at scale 13 and gap 14 give 12 * 79 - 14 = 934.
int textWidth(const std::string& s, const TextStyle& st) {
    return static_cast<int>(s.size()) * (5 * st.scale + st.gap) - st.gap;
}

// Blocky bevelled lettering with optional snow on top and icicles below.
// perLetter gives each letter its own gradient (for a playful look).
Canvas lettering(const std::string& s, const TextStyle& st,
                 const std::vector<std::pair<Rgba, Rgba>>& perLetter = {}) {
    // The margin holds what sticks out of the letters: the outline, the snow and the icicles. At
    // scale 13 with outline 4, the longest icicle ends about 13 pixels below the letters, within
    // the 22 rows left there.
    int pad = st.outline + 10;
    int w = textWidth(s, st) + 2 * pad;
    int h = 7 * st.scale + 2 * pad + 8;
    Canvas c(w, h);
    int sc = st.scale;
    for (size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        Rgba top = st.top, bottom = st.bottom;
        // The list wraps round, so it may be shorter than the word.
        if (!perLetter.empty()) {
            top = perLetter[i % perLetter.size()].first;
            bottom = perLetter[i % perLetter.size()].second;
        }
        int ox = pad + static_cast<int>(i) * (5 * sc + st.gap);
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (!glyphPixel(ch, gx, gy)) {
                    continue;
                }
                // A side is open when no lit cell adjoins it. Only open sides get a bevel, so
                // neighbouring cells merge into one smooth stroke.
                bool openTop = gy == 0 || !glyphPixel(ch, gx, gy - 1);
                bool openBottom = gy == 6 || !glyphPixel(ch, gx, gy + 1);
                bool openLeft = gx == 0 || !glyphPixel(ch, gx - 1, gy);
                bool openRight = gx == 4 || !glyphPixel(ch, gx + 1, gy);
                int bevel = std::max(2, sc / 5);
                for (int y = 0; y < sc; ++y) {
                    for (int x = 0; x < sc; ++x) {
                        // Measured over the whole letter height, not the single cell, so the
                        // gradient runs unbroken from the top row to the bottom one.
                        float t = (gy * sc + y) / (7.0f * sc);
                        Rgba p = mix(top, bottom, t);
                        // Light is tested first, so a corner that is both on a lit and on a shaded
                        // edge comes out light.
                        if ((openTop && y < bevel) || (openLeft && x < bevel)) {
                            p = mix(p, rgb(255, 255, 255), 0.45f);
                        } else if ((openBottom && y >= sc - bevel) ||
                                   (openRight && x >= sc - bevel)) {
                            p = mix(p, rgb(20, 24, 50), 0.35f);
                        }
                        c.set(ox + gx * sc + x, pad + gy * sc + y, p);
                    }
                }
            }
        }
    }
    // Runs after all the letters are set and before the trimmings, so that snow and icicles lie
    // over the outline instead of being outlined themselves.
    for (int k = 0; k < st.outline; ++k) {
        c.outline(pal::kOutline);
    }
    // Snow on every top edge, icicles under the bottom edges.
    for (size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        int ox = pad + static_cast<int>(i) * (5 * sc + st.gap);
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (!glyphPixel(ch, gx, gy)) {
                    continue;
                }
                int x0 = ox + gx * sc, y0 = pad + gy * sc;
                // Snow settles only where the sky is open above.
                auto skyAbove = [&](int col, int row) {
                    // True only for the topmost lit cell of a column. The bottom bar of an E
                    // therefore gets no snow, as the bars above it cover it.
                    for (int r = row - 1; r >= 0; --r) {
                        if (glyphPixel(ch, col, r)) {
                            return false;
                        }
                    }
                    return glyphPixel(ch, col, row);
                };
                // Neighbouring columns that share a top row get one wide cap, drawn from the
                // leftmost cell. The O has a cap three cells wide on row 0 and single ones on row
                // 1 at either side.
                bool runStart = gx == 0 || !skyAbove(gx - 1, gy);
                if (st.snowCaps && skyAbove(gx, gy) && runStart) {
                    int run = 1;
                    while (gx + run < 5 && skyAbove(gx + run, gy)) {
                        ++run;
                    }
                    float cx = x0 + run * sc / 2.0f;
                    // The cap reaches out over the outline: three cells at scale 13 with outline 4
                    // give 19.5 + 4 - 1 = 22.5 pixels each way.
                    float rx = run * sc / 2.0f + st.outline - 1.0f;
                    float cy = y0 - st.outline + 2.0f;
                    // The dark ellipse is 2 pixels larger all round, which leaves a rim once the
                    // snow is painted over it.
                    c.fillEllipse(cx, cy, rx + 2, sc / 5.0f + 2, pal::kOutline);
                    c.fillEllipse(cx, cy, rx, sc / 5.0f, rgb(232, 240, 250));
                    c.fillEllipse(cx - rx / 4, cy - sc / 12.0f, rx / 2, sc / 10.0f,
                                  rgb(255, 255, 255));
                }
                // Undersides inside a letter count too, such as that of the top bar of an E.
                if (st.icicles && (gy == 6 || !glyphPixel(ch, gx, gy + 1))) {
                    for (int k = 0; k < 2; ++k) {
                        // One hash decides whether the icicle exists, where it hangs and how long
                        // it is. At scale 13, a hash of 10 is kept (10 % 3 = 1), hangs at x0 + 3 +
                        // 3 and is 4 + 3 = 7 pixels long.
                        std::uint32_t hsh = hash3(x0, y0, k);
                        if (hsh % 3 == 0) {
                            continue;
                        }
                        // Needs a scale above 6. The 3 pixel inset keeps the 5 pixel wide base
                        // within its own cell.
                        int ix = x0 + 3 + static_cast<int>(hsh % (sc - 6));
                        int len = 4 + static_cast<int>(hsh % (sc / 2 + 1));
                        int yb = y0 + sc + st.outline - 1;
                        c.fillPolygon(
                            {ix - 2.5f, static_cast<float>(yb), ix + 2.5f, static_cast<float>(yb),
                             ix + 0.0f, static_cast<float>(yb + len)},
                            rgb(200, 226, 244));
                        c.line(ix - 1.0f, yb, ix - 1.0f, yb + len / 2.0f, rgb(244, 250, 255));
                    }
                }
            }
        }
    }
    return c;
}

// The canvas grows by the offset to the right and below, so dx and dy must not be negative. The
// art keeps its place at the top left.
Canvas withShadow(const Canvas& art, int dx, int dy) {
    Canvas out(art.width() + dx, art.height() + dy);
    Canvas shadow = art;
    shadow.recolour([](Rgba) { return rgb(8, 10, 24); });
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            Rgba p = shadow.get(x, y);
            if (p.a) {
                // Opaque pixels become 150 of 255, so what lies behind shows through the shadow.
                out.blend(x + dx, y + dy, rgba(p.r, p.g, p.b, p.a * 150 / 255));
            }
        }
    }
    out.draw(art, 0, 0);
    return out;
}

void sparkle(Canvas& c, int x, int y, int r, Rgba col) {
    for (int d = -r; d <= r; ++d) {
        // Fades from 255 at the centre towards the tips without reaching zero: with r = 4 the last
        // pixel has 255 - 800 / 5 = 95.
        int a = 255 - std::abs(d) * 200 / (r + 1);
        c.blend(x + d, y, rgba(col.r, col.g, col.b, a));
        c.blend(x, y + d, rgba(col.r, col.g, col.b, a));
    }
}

// polar's title: icy lettering with snow and icicles, a Santa hat on the
// first letter, and the tag line in warm red and gold below.
Canvas polarTitle() {
    constexpr int kW = 1014, kH = 196;
    Canvas c(kW, kH);
    TextStyle big{13, 14, rgb(236, 246, 255), rgb(96, 156, 214), 4, true, true};
    Canvas main = withShadow(lettering("POLAR RESCUE", big), 6, 7);
    int mx = (kW - main.width()) / 2;
    c.draw(main, mx, 6);
    // a Santa hat on the P
    Canvas hat(90, 70);
    // Painted on a canvas of its own so that the outline follows the hat alone, then laid over the
    // finished lettering.
    hat.fillPolygon({8, 52, 70, 44, 52, 14, 26, 6, 8, 26}, pal::kRed);
    hat.fillPolygon({26, 8, 46, 16, 30, 26}, pal::kRedLight);
    hat.fillPolygon({10, 48, 72, 40, 74, 52, 12, 60}, rgb(240, 244, 250));
    hat.fillEllipse(9, 27, 9, 9, rgb(244, 248, 252));
    hat.outline(pal::kOutline);
    hat.outline(pal::kOutline);
    c.draw(hat, mx - 4, 0);
    TextStyle small{4, 4, pal::kGold, pal::kGoldDark, 2, false, false};
    Canvas tag = withShadow(lettering("SAVE THE DOLPHINS BEFORE CHRISTMAS", small), 3, 3);
    c.draw(tag, (kW - tag.width()) / 2, kH - tag.height() - 2);
    for (int i = 0; i < 14; ++i) {
        // The ranges leave room for the longest arm, 6 pixels, on every side: x runs from 10 to
        // 1003 and y from 6 to 125.
        int x = 10 + static_cast<int>(hash3(i, 7, 3) % (kW - 20));
        int y = 6 + static_cast<int>(hash3(i, 8, 3) % 120);
        // Only the centre must be empty; the arms may still cross the lettering.
        if (c.get(x, y).a == 0) {
            sparkle(c, x, y, 3 + static_cast<int>(hash3(i, 9, 3) % 4), rgb(255, 250, 220));
        }
    }
    return c;
}

// typist's title, "Zindle!", in candy colours; the menu draws it at half size.
Canvas typistTitle() {
    TextStyle st{22, 16, rgb(255, 255, 255), rgb(200, 200, 200), 5, true, false};
    const std::vector<std::pair<Rgba, Rgba>> colours = {
        {rgb(255, 120, 110), rgb(200, 30, 60)},  {rgb(255, 224, 110), rgb(230, 140, 30)},
        {rgb(140, 240, 140), rgb(30, 150, 80)},  {rgb(130, 220, 255), rgb(30, 120, 210)},
        {rgb(230, 150, 255), rgb(140, 50, 200)}, {rgb(255, 170, 110), rgb(220, 90, 30)},
        {rgb(255, 255, 160), rgb(240, 190, 40)},
    };
    // Seven characters and seven colour pairs, so no colour repeats.
    Canvas word = withShadow(lettering("ZINDLE!", st, colours), 8, 8);
    Canvas c(word.width() + 20, word.height() + 20);
    c.draw(word, 10, 10);
    for (int i = 0; i < 10; ++i) {
        int x = static_cast<int>(hash3(i, 1, 17) % c.width());
        int y = static_cast<int>(hash3(i, 2, 17) % c.height());
        if (c.get(x, y).a == 0) {
            sparkle(c, x, y, 4 + static_cast<int>(hash3(i, 3, 17) % 5), rgb(255, 255, 255));
        }
    }
    return c;
}

// The particle texture: a soft white snow star, tinted by each particle.
Canvas particle() {
    constexpr int kSize = 32;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Measured from the pixel's middle, which keeps the star symmetrical about the centre
            // of the even-sized canvas.
            float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float ang = std::atan2(dy, dx);
            // The radius swings between 7 and 13 pixels with a peak every 60 degrees, giving six
            // arms; the high power makes them narrow.
            float star = 7.0f + 6.0f * std::pow(std::fabs(std::cos(ang * 3.0f)), 8.0f);
            float glow = std::max(0.0f, 1.0f - r / 15.5f);
            int a = static_cast<int>(glow * glow * 150);
            if (r < star) {
                // The edge fades over 2.5 pixels. Ten pixels out along an arm, (13 - 10) / 2.5 is
                // capped at 1 and gives 255; midway between two arms only the glow is left, about
                // 18.
                a = std::max(a, static_cast<int>(255 * std::min(1.0f, (star - r) / 2.5f)));
            }
            if (a > 0) {
                c.set(x, y, rgba(255, 255, 255, std::min(a, 255)));
            }
        }
    }
    return c;
}

}  // namespace

// Nothing is cached: each call paints all the images afresh.
std::vector<std::pair<std::string, Canvas>> makeTitles() {
    return {{"gfx/title.png", polarTitle()},
            {"res/title.png", typistTitle()},
            {"res/kz.png", particle()}};
}
