// The progress screen as drawn: one counted point per game at the place the
// layout gives it (0, 1, 2 and 30 games), values on the chart's edges, the
// best ringed, a line that says how to get a first game, and weakest keys
// beyond ASCII drawn with their own glyphs. The window is the render tests'
// own (render_test.cpp).
#include "screens/progress.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <rlgl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen_pixels.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
const std::string kData = TEST_DATA_DIR;
constexpr Color kBestPink = {255, 109, 194, 255};
constexpr Color kText = {245, 245, 245, 255};
constexpr int kWpmStep = 4;  // the chart's pace

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The screen's frame for the records, opened from the data folder (fonts).
std::vector<Color> Shown(const ResultsBook* results, const KeyTable* keys) {
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(chdir(kData.c_str()), 0);
    testing::internal::CaptureStdout();
    Progress_Open(results, keys, kWpmStep);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(chdir(here), 0);
    std::vector<Color> result = ShownAfter(Progress_Frame);
    Progress_Close();
    return result;
}

struct Blob {
    int left, top, right, bottom;
};

// Separate patches of the colour, 8-connected, within the rectangle.
std::vector<Blob> Blobs(const std::vector<Color>& shown, Color colour, int x0, int y0, int x1,
                        int y1) {
    std::vector<char> seen(kW * kH, 0);
    std::vector<Blob> blobs;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[y * kW + x] || !Same(shown[y * kW + x], colour)) {
                continue;
            }
            Blob blob{x, y, x, y};
            std::vector<int> stack = {y * kW + x};
            seen[y * kW + x] = 1;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int ax = at % kW;
                const int ay = at / kW;
                blob.left = std::min(blob.left, ax);
                blob.right = std::max(blob.right, ax);
                blob.top = std::min(blob.top, ay);
                blob.bottom = std::max(blob.bottom, ay);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = ax + dx;
                        const int ny = ay + dy;
                        if (nx < x0 || nx >= x1 || ny < y0 || ny >= y1) {
                            continue;
                        }
                        const int next = ny * kW + nx;
                        if (!seen[next] && Same(shown[next], colour)) {
                            seen[next] = 1;
                            stack.push_back(next);
                        }
                    }
                }
            }
            blobs.push_back(blob);
        }
    }
    return blobs;
}

int Count(const std::vector<Color>& shown, Color colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += Same(shown[y * kW + x], colour) ? 1 : 0;
        }
    }
    return count;
}

ResultsBook BookOf(const std::vector<std::pair<int, int>>& games) {
    ResultsBook book;
    int day = 1;
    for (const auto& game : games) {
        char date[32];
        std::snprintf(date, sizeof date, "2026-10-%02d 08:00:00", day++);
        book.recent[kWpmStep].push_back({date, game.first, game.second});
    }
    return book;
}

TEST(ProgressScreen, EachGameIsOnePointWhereTheLayoutPutsIt) {
    std::vector<std::pair<int, int>> thirty;
    for (int i = 0; i < 30; ++i) {
        thirty.push_back({10 + (i * 17) % 53, 70 + i % 31});
    }
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {}, {{23, 95}}, {{0, 100}, {50, 0}}, thirty};
    for (const auto& games : cases) {
        SCOPED_TRACE(std::to_string(games.size()) + " games");
        const ResultsBook book = BookOf(games);
        const std::vector<Color> shown = Shown(&book, nullptr);
        if (std::getenv("TYPIST_TEST_SHOTS") != nullptr) {
            Image image{const_cast<Color*>(shown.data()), kW, kH, 1,
                        PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
            ExportImage(image, ("progress_" + std::to_string(games.size()) + ".png").c_str());
        }
        // a little beyond the chart: points on its edges stand half outside
        std::vector<Blob> points = Blobs(shown, kChartPointColor, kChartX - 10, kChartY - 10,
                                         kChartX + kChartWidth + 10, kChartY + kChartHeight + 10);
        ASSERT_EQ(points.size(), games.size());
        std::sort(points.begin(), points.end(),
                  [](const Blob& a, const Blob& b) { return a.left < b.left; });
        EXPECT_EQ(Count(shown, kChartPointColor, 0, 0, kW, kH),
                  static_cast<int>(games.size()) * kChartPointSize * kChartPointSize)
            << "the points' colour is theirs alone";
        const ProgressChart chart = Progress_Chart(Results_Recent(book, kWpmStep));
        for (size_t i = 0; i < points.size(); ++i) {
            const float x = (points[i].left + points[i].right + 1) / 2.0f;
            const float y = (points[i].top + points[i].bottom + 1) / 2.0f;
            EXPECT_NEAR(x, chart.wpm[i].x, 1.0) << "point " << i;
            EXPECT_NEAR(y, chart.wpm[i].y, 1.0) << "point " << i;
        }
        const int inChart =
            Count(shown, kText, kChartX, kChartY, kChartX + kChartWidth, kChartY + kChartHeight);
        if (games.empty()) {
            EXPECT_GT(inChart, 300) << "a line that says how to get a first game";
            EXPECT_EQ(Count(shown, kBestPink, kChartX, kChartY - 30, kChartX + kChartWidth,
                            kChartY + kChartHeight),
                      0);
        } else {
            EXPECT_EQ(inChart, 0);
            // the best ringed, its value beside it
            const Vector2 best = chart.wpm[static_cast<size_t>(chart.best)];
            EXPECT_GT(Count(shown, kBestPink, static_cast<int>(best.x) - 12,
                            static_cast<int>(best.y) - 12, static_cast<int>(best.x) + 12,
                            static_cast<int>(best.y) + 12),
                      20);
        }
    }
}

TEST(ProgressScreen, ValuesOnTheEdgesLieOnTheChartsTopAndBottomLines) {
    const ResultsBook book = BookOf({{0, 100}, {50, 0}});
    const std::vector<Color> shown = Shown(&book, nullptr);
    const std::vector<Blob> points = Blobs(shown, kChartPointColor, 0, 0, kW, kH);
    ASSERT_EQ(points.size(), 2u);
    const int bottom = kChartY + kChartHeight;
    EXPECT_LE(points[0].top, kChartY + 1) << "50 WPM, the fastest, on the top line";
    EXPECT_GE(points[0].bottom, kChartY - 1);
    EXPECT_LE(points[1].top, bottom + 1) << "0 WPM on the bottom line";
    EXPECT_GE(points[1].bottom, bottom - 1);
    EXPECT_LT(points[1].left, points[0].left) << "oldest on the left";
    // accuracy's line runs from the top on the left to the bottom on the right
    constexpr Color kAccuracyGreen = {0, 228, 48, 255};
    EXPECT_GT(Count(shown, kAccuracyGreen, kChartX, kChartY - 3, kChartX + 40, kChartY + 4), 4);
    EXPECT_GT(Count(shown, kAccuracyGreen, kChartX + kChartWidth - 40, bottom - 4,
                    kChartX + kChartWidth, bottom + 3),
              4);
}

TEST(ProgressScreen, WeakKeysBeyondAsciiAreDrawnWithTheirOwnGlyphs) {
    KeyTable keys;
    KeyCount count;
    count.right = 30;
    count.timed = 20;
    count.milliseconds = 6000;
    const int characters[] = {0xF6, 0x436, 0x4E00, 'q'};  // ö, ж, a CJK letter, q
    int wrong = 12;
    for (int character : characters) {
        count.wrong = wrong--;  // in this order, weakest first
        keys[character] = count;
    }
    const std::vector<Color> shown = Shown(nullptr, &keys);
    // Each key's name in its row; the CJK letter neither font has is
    // raylib's "?" stand-in, which ö and ж must not be.
    if (std::getenv("TYPIST_TEST_SHOTS") != nullptr) {
        Image image{const_cast<Color*>(shown.data()), kW, kH, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        ExportImage(image, "progress_keys.png");
    }
    std::vector<std::vector<bool>> names;
    for (int row = 0; row < 4; ++row) {
        const int y = kKeysListY + row * kKeysRowHeight;
        std::vector<bool> ink;
        for (int py = y; py < y + kKeysRowHeight; ++py) {
            for (int px = kKeysColumnX[0]; px < kKeysColumnX[0] + 40; ++px) {
                // the glyphs' edges are blended with the panel: ink is
                // anything nearer the pink than the panel
                ink.push_back(shown[py * kW + px].r > kBestPink.r / 2);
            }
        }
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 30) << "row " << row;
        names.push_back(ink);
    }
    EXPECT_NE(names[0], names[2]) << "ö is drawn as ö";
    EXPECT_NE(names[1], names[2]) << "ж is drawn as Ж";
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[3], names[2]);
    // no game yet at this pace: the chart says how to get one
    EXPECT_GT(Count(shown, kText, kChartX, kChartY, kChartX + kChartWidth, kChartY + kChartHeight),
              300);
}
}  // namespace
