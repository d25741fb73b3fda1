#include "look/fx.h"

#include <rlgl.h>

#include <cmath>
#include <vector>

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLavaStep = 0.5;  // phase added per drawn frame
constexpr int kLavaColors = 4;     // idx 0, 127, 254 and 381
constexpr int kLavaIndexStep = 127;

// How far an approximate value must lie from a rounding boundary before the
// fast path trusts it; pixels closer than this are evaluated exactly from the
// formulas. The single-precision shortcuts below stay within about 1e-5 of
// the lava lamp's v and about 2e-3 of the plasma's 32 (a + b + c + d + 4)
// (distances near 1000 rounded to float, arguments near 125 reduced in float).
constexpr float kLavaMargin = 2e-3f;
constexpr float kPlasmaMargin = 5e-3f;

double f = 0.0;  // the lava lamp's phase

// sin in single precision for arguments from 0 to about 1e5, good to about
// 1e-6 there: reduce to [-pi, pi] in two steps (the first one exact), then
// the Taylor polynomial to the 15th power. No branches, so the compiler runs
// it on four pixels at once.
inline float ApproxSin(float a) {
    constexpr float kInvTwoPiF = 0.159154943f;
    constexpr float kTwoPiHigh = 6.28125f;  // few mantissa bits: k * it is exact
    constexpr float kTwoPiLow = 1.93530717958647692e-3f;
    // a is never negative, so truncating after + 0.5 rounds to the nearest turn
    auto k = static_cast<float>(static_cast<int>(a * kInvTwoPiF + 0.5f));  // NOLINT

    float r = (a - k * kTwoPiHigh) - k * kTwoPiLow;
    float r2 = r * r;
    float p = 1.0f / 1307674368000.0f;  // 1/15!
    p = p * -r2 + 1.0f / 6227020800.0f;
    p = p * -r2 + 1.0f / 39916800.0f;
    p = p * -r2 + 1.0f / 362880.0f;
    p = p * -r2 + 1.0f / 5040.0f;
    p = p * -r2 + 1.0f / 120.0f;
    p = p * -r2 + 1.0f / 6.0f;
    p = p * -r2 + 1.0f;
    return r * p;
}

// One row of each background's fast path. Built twice, for plain x86-64 and
// for AVX2 (eight pixels at a time), and picked for the machine at load time;
// the operations, and so the results, are the same in both.
// Elsewhere (the browser's WebAssembly; Windows, whose executables have no
// load-time resolver for the pick) there is one build of each.
#if defined(__x86_64__) && defined(__ELF__)
#define FX_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define FX_ROW_CLONES
#endif

FX_ROW_CLONES void LavaRow(const float* sinX, const float* cosX, const float* dx2, float sinY,
                           float cosY, float dy2, int width, int* code) {
    for (int x = 0; x < width; ++x) {
        float c = sinX[x] * cosY + cosX[x] * sinY;
        float e = ApproxSin(std::sqrt(dx2[x] + dy2) * (1.0f / 50));
        float v = e * 0.5f + c;
        // idx = ceil(v + 1) * 127 changes where v crosses -1, 0 or 1;
        // with v in [-1.5, 1.5], floor(v + 2.5) - 2 is the nearest whole.
        int shifted = static_cast<int>(v + 2.5f);
        float offset = std::fabs(v - static_cast<float>(shifted - 2));
        int k = static_cast<int>(v + 2.0f);  // ceil(v + 1) away from whole numbers
        code[x] = k | -static_cast<int>(offset < kLavaMargin);  // -1 when too close
    }
}

FX_ROW_CLONES void PlasmaRow(const float* aDx2, float aDy2, const float* cDx2, float cDy2,
                             const float* fixed, int width, int* value) {
    for (int x = 0; x < width; ++x) {
        float a = ApproxSin(std::sqrt(aDx2[x] + aDy2) * (1.0f / 8));
        float c = ApproxSin(std::sqrt(cDx2[x] + cDy2) * (1.0f / 7));
        float s = 32 * (a + c + fixed[x] + 4);
        int whole = static_cast<int>(s);
        float fraction = s - static_cast<float>(whole);
        int clear = static_cast<int>(fraction > kPlasmaMargin) &
                    static_cast<int>(fraction < 1 - kPlasmaMargin);
        value[x] = (whole & -clear) | (clear - 1);  // -1 when too close to call
    }
}

Color LavaColor(const Palette& palette, int idx) {
    auto green = static_cast<unsigned char>(palette.colors[256 + idx] & 0xFF);
    return Color{static_cast<unsigned char>(palette.colors[idx] & 0xFF), green, green, 255};
}

Color PlasmaColor(int value) {
    return Color{static_cast<unsigned char>(value % 256),
                 static_cast<unsigned char>((2 * value) % 256),
                 static_cast<unsigned char>(255 - (value % 256)), 255};
}

// A streaming texture the size of the last frame drawn into it.
struct FrameTexture {
    Texture2D texture{};
    std::vector<Color> pixels;

    Color* Prepare(int width, int height) {
        if (texture.id == 0 || texture.width != width || texture.height != height) {
            if (texture.id != 0) {
                UnloadTexture(texture);
            }
            Image image = GenImageColor(width, height, BLANK);
            texture = LoadTextureFromImage(image);
            UnloadImage(image);
        }
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        return pixels.data();
    }
    // The frame is opaque, so blending would only cost the software
    // renderer a read of every sample behind it; the pixels come out the same.
    void Show() {
        UpdateTexture(texture, pixels.data());
        rlDrawRenderBatchActive();
        rlDisableColorBlend();
        DrawTexture(texture, 0, 0, WHITE);
        rlDrawRenderBatchActive();
        rlEnableColorBlend();
    }
    void Unload() {
        if (texture.id != 0) {
            UnloadTexture(texture);
        }
        texture = Texture2D{};
        pixels.clear();
    }
};

FrameTexture lavaFrame;
FrameTexture plasmaFrame;

// b + d of the plasma never change between frames; kept per size, rounded to
// float, which is precise enough for the fast path's margin.
std::vector<float> plasmaFixedTerms;
int plasmaFixedWidth = 0;
int plasmaFixedHeight = 0;

void PreparePlasmaFixedTerms(int width, int height) {
    if (plasmaFixedWidth == width && plasmaFixedHeight == height && !plasmaFixedTerms.empty()) {
        return;
    }
    plasmaFixedTerms.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto fx = static_cast<float>(x);
            auto fy = static_cast<float>(y);
            double b = std::sin(fx_calc_dist(fx, fy, 64, 64) / 8);
            double d = std::sin(fx_calc_dist(fx, fy, 192, 100) / 8);
            plasmaFixedTerms[static_cast<size_t>(y) * width + x] = static_cast<float>(b + d);
        }
    }
    plasmaFixedWidth = width;
    plasmaFixedHeight = height;
}
}  // namespace

double fx_calc_dist(float ax, float ay, float bx, float by) {
    float dx = bx - ax;
    float dy = by - ay;
    return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

Palette Fx_FuzzyColors() {
    Palette palette{};
    for (int i = 0; i < 256; ++i) {
        int r = static_cast<int>(255 - 127 * std::ceil(std::sin(kTwoPi * i - 255) + 1));
        int g = static_cast<int>(64 * std::ceil(std::sin(kTwoPi * i / 127) + i));
        palette.colors[i] = r;
        palette.colors[256 + i] = g;
        palette.colors[512 + i] = 255 - r;
    }
    return palette;
}

Color Fx_LavaLampPixel(const Palette& palette, double phase, int x, int y) {
    auto c = static_cast<float>(std::sin(x / 50.0 + phase + y / 200.0));
    double dx = 160 * std::sin(0.8 * phase) - x + 160;
    double dy = 100 * std::cos(1.2 * phase) - y + 100;
    auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    auto e = static_cast<float>(std::sin(d / 50.0));
    float v = e / 2 + c;
    auto idx = static_cast<int>(std::ceil(static_cast<double>(v + 1.0f)) * kLavaIndexStep);
    return LavaColor(palette, idx);
}

Color Fx_PlasmaPixel(float t, int x, int y) {
    auto fx = static_cast<float>(x);
    auto fy = static_cast<float>(y);
    double a = std::sin(fx_calc_dist(fx + t, fy, 128, 128) / 8);
    double b = std::sin(fx_calc_dist(fx, fy, 64, 64) / 8);
    auto cy = static_cast<float>(static_cast<double>(t) / 7 + static_cast<double>(y));
    double c = std::sin(fx_calc_dist(fx, cy, 192, 64) / 7);
    double d = std::sin(fx_calc_dist(fx, fy, 192, 100) / 8);
    auto value = static_cast<int>(32 * (a + b + c + d + 4));
    return PlasmaColor(value);
}

void Fx_LavaLampCompute(const Palette& palette, double phase, int width, int height, Color* out) {
    if (width <= 0 || height <= 0) {
        return;
    }
    Color lut[kLavaColors];
    for (int k = 0; k < kLavaColors; ++k) {
        lut[k] = LavaColor(palette, k * kLavaIndexStep);
    }
    // c = sin(X + Y) with X = x / 50 + f per column and Y = y / 200 per row,
    // so c = sin X cos Y + cos X sin Y; the rings' centre moves per frame only.
    double ringX = 160 * std::sin(0.8 * phase);
    double ringY = 100 * std::cos(1.2 * phase);
    std::vector<float> sinX(width), cosX(width), dx2(width);
    for (int x = 0; x < width; ++x) {
        double columnArg = x / 50.0 + phase;
        sinX[x] = static_cast<float>(std::sin(columnArg));
        cosX[x] = static_cast<float>(std::cos(columnArg));
        double dx = ringX - x + 160;
        dx2[x] = static_cast<float>(dx * dx);
    }
    std::vector<int> code(width);  // index into lut, or -1: evaluate exactly
    for (int y = 0; y < height; ++y) {
        double rowArg = y / 200.0;
        auto sinY = static_cast<float>(std::sin(rowArg));
        auto cosY = static_cast<float>(std::cos(rowArg));
        double dy = ringY - y + 100;
        auto dy2 = static_cast<float>(dy * dy);
        LavaRow(sinX.data(), cosX.data(), dx2.data(), sinY, cosY, dy2, width, code.data());
        Color* row = out + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = code[x] < 0 ? Fx_LavaLampPixel(palette, phase, x, y) : lut[code[x]];
        }
    }
}

void Fx_PlasmaCompute(float t, int width, int height, Color* out) {
    if (width <= 0 || height <= 0) {
        return;
    }
    PreparePlasmaFixedTerms(width, height);
    std::vector<float> aDx2(width);  // (128 - (x + t))^2, per column
    std::vector<float> cDx2(width);  // (192 - x)^2
    for (int x = 0; x < width; ++x) {
        float ax = 128.0f - (static_cast<float>(x) + t);
        float cx = 192.0f - static_cast<float>(x);
        aDx2[x] = ax * ax;
        cDx2[x] = cx * cx;
    }
    std::vector<int> value(width);
    for (int y = 0; y < height; ++y) {
        float ay = 128.0f - static_cast<float>(y);
        float aDy2 = ay * ay;
        float cy = 64.0f - static_cast<float>(static_cast<double>(t) / 7 + y);
        float cDy2 = cy * cy;
        const float* fixed = plasmaFixedTerms.data() + static_cast<size_t>(y) * width;
        PlasmaRow(aDx2.data(), aDy2, cDx2.data(), cDy2, fixed, width, value.data());
        Color* row = out + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = value[x] < 0 ? Fx_PlasmaPixel(t, x, y) : PlasmaColor(value[x]);
        }
    }
}

void Fx_LavaLamp(const Palette& palette, int width, int height) {
    if (width > 0 && height > 0) {
        Fx_LavaLampCompute(palette, f, width, height, lavaFrame.Prepare(width, height));
        lavaFrame.Show();
    }
    f += kLavaStep;
}

void Fx_Plasma(int width, int height, float t) {
    if (width <= 0 || height <= 0) {
        return;
    }
    Fx_PlasmaCompute(t, width, height, plasmaFrame.Prepare(width, height));
    plasmaFrame.Show();
}

void Fx_LavaLampDrawPixel(const Palette& palette, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DrawPixel(x, y, Fx_LavaLampPixel(palette, f, x, y));
        }
    }
    f += kLavaStep;
}

void Fx_PlasmaDrawPixel(int width, int height, float t) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            DrawPixel(x, y, Fx_PlasmaPixel(t, x, y));
        }
    }
}

double Fx_LavaLampPhase() {
    return f;
}
void Fx_SetLavaLampPhase(double phase) {
    f = phase;
}

void Fx_Unload() {
    lavaFrame.Unload();
    plasmaFrame.Unload();
}
