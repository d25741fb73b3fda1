/*
 * Measures how well a screenshot agrees with an expected picture and prints the numbers on one
 * line. Two checks compare colours at the bright pixels of the expected picture, one in place and
 * one over a range of shifts; the third correlates brightness around a drawn shape. A return of 0
 * only means that a measurement was printed, however bad it is, so the caller must judge the
 * numbers. A return of 2 means nothing could be measured and nothing was printed.
 */
#include "polar_picture_checks.h"

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace blackbox {
namespace {

// Snowflakes fall over everything: whitish pixels, which nothing else in
// the night near the water is. Left out of comparisons of the scene.
constexpr int kFlakeChannelMin = 110;
// The darkest channel decides, so a pixel must be light in all three: (120, 130, 200) counts as a
// flake, while (20, 60, 200) does not, however strong its blue.
bool isSnowflake(ALLEGRO_BITMAP* shot, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(shot, x, y), &r, &g, &b);
    return std::min({r, g, b}) > kFlakeChannelMin;
}

}  // namespace

int maskdiff(const char* shotFile, const char* expectedFile) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* expected = al_load_bitmap(expectedFile);
    if (shot == nullptr || expected == nullptr) {
        return 2;
    }
    int compared = 0;
    int wrong = 0;
    const int w = std::min(al_get_bitmap_width(shot), al_get_bitmap_width(expected));
    const int h = std::min(al_get_bitmap_height(shot), al_get_bitmap_height(expected));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char er, eg, eb, sr, sg, sb;
            al_unmap_rgb(al_get_pixel(expected, x, y), &er, &eg, &eb);
            // Dark expected pixels are background and say nothing about the shot. The sum decides,
            // so (100, 100, 100) is just bright enough to be compared.
            if (er + eg + eb < 300) {
                continue;
            }
            al_unmap_rgb(al_get_pixel(shot, x, y), &sr, &sg, &sb);
            ++compared;
            // The tolerance is on the summed channel differences: 20 off in each channel gives 60
            // and still passes, 61 is wrong.
            if (std::abs(er - sr) + std::abs(eg - sg) + std::abs(eb - sb) > 60) {
                ++wrong;
            }
        }
    }
    // With no bright pixel in the shared area this prints "0 0", so a wrong count of 0 means a
    // match only when the second number is above 0.
    std::printf("%d %d\n", wrong, compared);
    return 0;
}

int shapematch(const char* shotFile, const char* shapeFile) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* shape = al_load_bitmap(shapeFile);
    if (shot == nullptr || shape == nullptr) {
        return 2;
    }
    const int w = std::min(al_get_bitmap_width(shot), al_get_bitmap_width(shape));
    const int h = std::min(al_get_bitmap_height(shot), al_get_bitmap_height(shape));
    auto brightness = [](ALLEGRO_BITMAP* bitmap, int x, int y) {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
        return (r + g + b) / 3.0;
    };
    // The box starts inside out, so the first lit pixel sets all four edges, and x1 still at -1
    // afterwards means the shape picture is entirely black.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (brightness(shape, x, y) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return 2;
    }
    // The margin brings in background around the shape, so its outline counts as well. A shape in
    // columns 10 to 20 is compared over columns 6 to 24, clipped to the shared area.
    constexpr int kAround = 4;
    std::vector<double> a, b;
    for (int y = std::max(0, y0 - kAround); y <= std::min(h - 1, y1 + kAround); ++y) {
        for (int x = std::max(0, x0 - kAround); x <= std::min(w - 1, x1 + kAround); ++x) {
            // A flake drops the pixel from both lists, which keeps a[i] and b[i] on the same
            // position.
            if (isSnowflake(shot, x, y)) {
                continue;
            }
            a.push_back(brightness(shot, x, y));
            b.push_back(brightness(shape, x, y));
        }
    }
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i] / n;
        mb += b[i] / n;
    }
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // Subtracting the means and dividing by the spread makes the score ignore overall brightness
    // and contrast, so a dimmed dolphin still scores high. A flat area, or one with every pixel
    // skipped, has no spread and gives 0 instead of a division by zero.
    std::printf("%.3f\n", aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0);
    return 0;
}

int maskfind(const char* shotFile, const char* expectedFile, int range) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* shot = al_load_bitmap(shotFile);
    ALLEGRO_BITMAP* expected = al_load_bitmap(expectedFile);
    if (shot == nullptr || expected == nullptr) {
        return 2;
    }
    struct Lit {
        int x, y, r, g, b;
    };
    std::vector<Lit> lit;
    for (int y = 0; y < al_get_bitmap_height(expected); ++y) {
        for (int x = 0; x < al_get_bitmap_width(expected); ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(expected, x, y), &r, &g, &b);
            if (r + g + b >= 300) {
                lit.push_back({x, y, r, g, b});
            }
        }
    }
    const int w = al_get_bitmap_width(shot);
    const int h = al_get_bitmap_height(shot);
    // The shot is unpacked once because every shift reads it again: a range of 3 already means 7 x
    // 7 = 49 passes over the lit pixels. Rows are packed without gaps, three bytes per pixel.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            al_unmap_rgb(al_get_pixel(shot, x, y), &p[0], &p[1], &p[2]);
        }
    }
    int best = INT32_MAX, bestX = 0, bestY = 0;
    for (int dy = -range; dy <= range; ++dy) {
        for (int dx = -range; dx <= range; ++dx) {
            int wrong = 0;
            for (const Lit& l : lit) {
                const int x = l.x + dx;
                const int y = l.y + dy;
                // Pixels shifted off the shot count as wrong; otherwise a shift could win by
                // pushing the hard ones over the edge.
                if (x < 0 || y < 0 || x >= w || y >= h) {
                    ++wrong;
                    continue;
                }
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                if (std::abs(l.r - p[0]) + std::abs(l.g - p[1]) + std::abs(l.b - p[2]) > 60) {
                    ++wrong;
                }
            }
            // Only a strictly lower count replaces the best, so among equal shifts the first tried
            // wins, the one with the smallest dy and then the smallest dx.
            if (wrong < best) {
                best = wrong;
                bestX = dx;
                bestY = dy;
            }
        }
    }
    std::printf("%d %d %d %zu\n", bestX, bestY, best, lit.size());
    return 0;
}

}  // namespace blackbox
