/*
 * Rasterises shapes into a flat, row by row array of pixels with straight alpha and hands the
 * finished picture to Allegro for writing. The filled shapes and draw() decide which pixels are
 * covered and pass them to blend(), which clips and composites; line() and crop() go through
 * set(), which clips and overwrites. outline() works on the finished alpha, so it belongs after
 * the shapes it should surround. saveCanvas() needs Allegro and its image add-on started
 * beforehand and ends the process if it fails.
 */
#include "canvas.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Unsigned arithmetic wraps by definition, so negative coordinates and large products give the
// same result on every platform. The shifts fold high bits into the low ones, which callers use
// through a remainder.
std::uint32_t hash3(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The product is worked out as int before the cast, so it must fit in one.
Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}

void Canvas::set(int x, int y, Rgba c) {
    if (inside(x, y)) {
        px_[y * w_ + x] = c;
    }
}

void Canvas::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0) {
        return;
    }
    Rgba& d = px_[y * w_ + x];
    // An empty destination takes the colour as it is, so whatever colour a transparent pixel holds
    // cannot bleed in.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    int a = c.a;
    // White at alpha 128 over opaque black gives outA = 128 + 255 * 127 / 255 = 255 and each
    // channel 255 * 128 / 255 = 128.
    int outA = a + d.a * (255 - a) / 255;
    auto mix = [&](int s, int t) {
        return (s * a + t * d.a * (255 - a) / 255) / std::max(outA, 1);
    };
    d = Rgba{static_cast<std::uint8_t>(mix(c.r, d.r)), static_cast<std::uint8_t>(mix(c.g, d.g)),
             static_cast<std::uint8_t>(mix(c.b, d.b)), static_cast<std::uint8_t>(outA)};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            blend(i, j, c);
        }
    }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx));
             x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Tests the pixel's centre, hence the 0.5: with cx 10 and rx 2, the rows next to the
            // centre fill columns 8 to 11.
            float dx = (x + 0.5f - cx) / rx;
            float dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) {
                blend(x, y, c);
            }
        }
    }
}

// Treats the ellipse as a dome: dz is the height of the surface, and its dot product with the
// light direction picks the tone. With the default light the centre gets 1 / 1.36 = 0.735, which
// is tone 2 of a four-tone ramp. The ramp must not be empty.
void Canvas::shadeEllipse(float cx, float cy, float rx, float ry, const std::vector<Rgba>& ramp,
                          float lightX, float lightY) {
    float ll = std::sqrt(lightX * lightX + lightY * lightY + 1.0f);
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
         ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx));
             x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            float dx = (x + 0.5f - cx) / rx;
            float dy = (y + 0.5f - cy) / ry;
            float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) {
                continue;
            }
            float dz = std::sqrt(1.0f - d2);
            float lum = (dx * lightX + dy * lightY + dz) / ll;
            int n = static_cast<int>(ramp.size());
            int idx = static_cast<int>(lum * n);
            // Parts turned away from the light give a negative value, and full light would give n,
            // one past the end.
            idx = std::clamp(idx, 0, n - 1);
            blend(x, y, ramp[idx]);
        }
    }
}

// Fills between pairs of edge crossings on each row, so concave shapes work. The list holds x, y
// pairs and needs at least one, as xy[1] is read at once.
void Canvas::fillPolygon(const std::vector<float>& xy, Rgba c) {
    int n = static_cast<int>(xy.size() / 2);
    float minY = xy[1], maxY = xy[1];
    for (int i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            const auto from = static_cast<size_t>(i) * 2;
            const auto to = static_cast<size_t>((i + 1) % n) * 2;
            float x0 = xy[from], y0 = xy[from + 1];
            float x1 = xy[to], y1 = xy[to + 1];
            // The half-open test counts a corner shared by two edges once and skips level edges,
            // so the division below has no zero divisor.
            if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) {
                xs.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Keeps the pixels whose centres lie in the span: crossings at 2.3 and 5.6 fill
            // columns 2 to 5.
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5f));
                 x <= static_cast<int>(std::floor(xs[k + 1] - 0.5f)); ++x) {
                blend(x, y, c);
            }
        }
    }
}

// One step more than the longer axis leaves no gaps and keeps the divisor above zero, even for a
// single point. Pixels are replaced, not blended.
void Canvas::line(float x0, float y0, float x1, float y1, Rgba c) {
    int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        set(static_cast<int>(std::floor(x0 + (x1 - x0) * t + 0.5f)),
            static_cast<int>(std::floor(y0 + (y1 - y0) * t + 0.5f)), c);
    }
}

void Canvas::outline(Rgba c) {
    // Neighbours are read from the untouched copy; otherwise fresh outline pixels would count as
    // opaque and the line would spread.
    std::vector<Rgba> copy = px_;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            if (copy[y * w_ + x].a >= 128) {
                continue;
            }
            bool edge = false;
            const int dx[] = {1, -1, 0, 0};
            const int dy[] = {0, 0, 1, -1};
            for (int d = 0; d < 4 && !edge; ++d) {
                int nx = x + dx[d], ny = y + dy[d];
                edge = inside(nx, ny) && copy[ny * w_ + nx].a >= 128;
            }
            if (edge) {
                px_[y * w_ + x] = c;
            }
        }
    }
}

void Canvas::draw(const Canvas& src, int x, int y, bool flipX) {
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            int si = flipX ? src.width() - 1 - i : i;
            blend(x + i, y + j, src.get(si, j));
        }
    }
}

// Parts of the rectangle outside the canvas come out transparent, because get() returns an empty
// pixel there.
Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            out.set(i, j, get(x + i, y + j));
        }
    }
    return out;
}

void saveCanvas(const Canvas& c, const std::string& path, Rgba clearColour) {
    ALLEGRO_BITMAP* bmp = al_create_bitmap(c.width(), c.height());
    if (!bmp) {
        std::fprintf(stderr, "cannot create a %dx%d bitmap\n", c.width(), c.height());
        std::exit(1);
    }
    al_set_target_bitmap(bmp);
    al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.get(x, y);
            if (p.a == 0) {
                p = Rgba{clearColour.r, clearColour.g, clearColour.b, 0};
            }
            al_put_pixel(x, y, al_map_rgba(p.r, p.g, p.b, p.a));
        }
    }
    // The lock is write-only, so it must end before the saver reads the bitmap.
    al_unlock_bitmap(bmp);
    if (!al_save_bitmap(path.c_str(), bmp)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    al_destroy_bitmap(bmp);
}
