#pragma once

// A small RGBA raster for drawing the game's art procedurally: shapes, shaded
// shapes, outlines and compositing. Everything is integer or plain float
// arithmetic in a fixed order, so the same calls give the same bytes on
// every run.
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

constexpr Rgba rgb(int r, int g, int b) {
    return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), 255};
}

// A deterministic hash of integer coordinates, for texture and scatter.
std::uint32_t hash3(int x, int y, int seed);

class Canvas {
public:
    Canvas(int w, int h, Rgba fill = Rgba{});

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba get(int x, int y) const { return inside(x, y) ? px_[y * w_ + x] : Rgba{}; }
    void set(int x, int y, Rgba c);
    // Source-over blend of an opaque-or-translucent colour.
    void blend(int x, int y, Rgba c);

    void fillRect(int x, int y, int w, int h, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    // An ellipse lit from the upper left, in the ramp's tones (dark to light).
    void shadeEllipse(float cx, float cy, float rx, float ry, const std::vector<Rgba>& ramp,
                      float lightX = -0.6f, float lightY = -0.7f);
    void fillPolygon(const std::vector<float>& xy, Rgba c);
    void line(float x0, float y0, float x1, float y1, Rgba c);
    // Draws a one-pixel outline outside every opaque region.
    void outline(Rgba c);
    // Copies src onto this canvas at (x, y), blending by alpha.
    void draw(const Canvas& src, int x, int y, bool flipX = false);
    // Replaces every opaque pixel's colour by f(colour).
    template <typename F>
    void recolour(F f) {
        for (Rgba& p : px_) {
            if (p.a) {
                Rgba q = f(p);
                q.a = p.a;
                p = q;
            }
        }
    }
    Canvas crop(int x, int y, int w, int h) const;
    const std::vector<Rgba>& pixels() const { return px_; }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Writes a canvas as PNG or BMP (by the file's extension) through Allegro's
// image add-on. Fully transparent pixels are stored with the colour given, so
// no stray black hides in the file.
void saveCanvas(const Canvas& c, const std::string& path, Rgba clearColour);
