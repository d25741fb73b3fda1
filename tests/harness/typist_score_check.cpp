// Reads the score off a screenshot of the typing game without OCR: renders
// "Score N" for a few N with the game's font at the game's place and size,
// and measures how well each rendering's solid pixels match the pixels of
// the score's colour in the screenshot.
// Usage: typist_score_check SCREENSHOT.png FONT.ttf EXPECTED_POINTS
// Exits 0 when "Score EXPECTED" matches well and better than the others.
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "words/gameplay.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
// Where the score can be: it starts at (10, 0) and is 29 pixels tall.
constexpr int kAreaW = 320;
constexpr int kAreaH = 48;
constexpr int kSolid = 250;    // coverage of a glyph's inside in the reference
constexpr int kTolerance = 3;  // per channel, for the screenshot's colour

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

// Coverage (0 to 255) of "Score points" drawn as the game draws it.
std::vector<unsigned char> Reference(const Font& font, int points) {
    RenderTexture2D target = LoadRenderTexture(kW, kH);
    std::string text = "Score " + std::to_string(points);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTextEx(font, text.c_str(), Vector2{10, 0}, kScoreFontSize, kScoreSpacing, WHITE);
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);  // render textures come out upside down
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    std::vector<unsigned char> coverage(static_cast<size_t>(kAreaW) * kAreaH);
    auto* pixels = static_cast<Color*>(image.data);
    for (int y = 0; y < kAreaH; ++y) {
        for (int x = 0; x < kAreaW; ++x) {
            coverage[y * kAreaW + x] = pixels[y * kW + x].r;
        }
    }
    UnloadImage(image);
    UnloadRenderTexture(target);
    return coverage;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png FONT.ttf EXPECTED_POINTS\n", argv[0]);
        return 2;
    }
    int expected = std::atoi(argv[3]);
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(kW, kH, "score reference");
    Font font = LoadFont(argv[2]);

    Image shot = LoadImage(argv[1]);
    if (shot.data == nullptr || shot.width < kAreaW || shot.height < kAreaH) {
        std::fprintf(stderr, "typist_score_check: cannot read %s\n", argv[1]);
        return 2;
    }
    ImageFormat(&shot, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    auto* shotPixels = static_cast<Color*>(shot.data);
    auto at = [&](int x, int y) { return shotPixels[y * shot.width + x]; };

    // The score shows in one of the five colours; take the one present most.
    int best = 0;
    int bestCount = -1;
    for (int k = 0; k < kScoreColors; ++k) {
        int count = 0;
        for (int y = 0; y < kAreaH; ++y) {
            for (int x = 0; x < kAreaW; ++x) {
                count += Near(at(x, y), color_transition[k]) ? 1 : 0;
            }
        }
        if (count > bestCount) {
            best = k;
            bestCount = count;
        }
    }
    Color color = color_transition[best];
    std::printf("score colour (%d, %d, %d): %d pixels\n", color.r, color.g, color.b, bestCount);

    bool expectedGood = false;
    double expectedFit = 0;
    double otherBestFit = 0;
    for (int points : {0, 100, 200, 300, 1000, expected}) {
        std::vector<unsigned char> coverage = Reference(font, points);
        int solid = 0, solidHit = 0, colourPixels = 0, colourInside = 0;
        for (int y = 0; y < kAreaH; ++y) {
            for (int x = 0; x < kAreaW; ++x) {
                int c = coverage[y * kAreaW + x];
                bool match = Near(at(x, y), color);
                solid += c >= kSolid ? 1 : 0;
                solidHit += (c >= kSolid && match) ? 1 : 0;
                colourPixels += match ? 1 : 0;
                colourInside += (match && c > 0) ? 1 : 0;
            }
        }
        double recall = solid ? static_cast<double>(solidHit) / solid : 0;
        double precision = colourPixels ? static_cast<double>(colourInside) / colourPixels : 0;
        double fit = recall * precision;
        std::printf(
            "\"Score %d\": %d of %d solid pixels in colour (%.3f), %.3f of the colour"
            " inside the text, fit %.3f\n",
            points, solidHit, solid, recall, precision, fit);
        if (points == expected) {
            expectedGood = recall >= 0.9 && precision >= 0.9;
            expectedFit = fit;
        } else if (fit > otherBestFit) {
            otherBestFit = fit;
        }
    }
    UnloadImage(shot);
    UnloadFont(font);
    CloseWindow();
    bool ok = expectedGood && expectedFit > otherBestFit;
    std::printf("%s: the screenshot shows \"Score %d\"\n", ok ? "PASS" : "FAIL", expected);
    return ok ? 0 : 1;
}
