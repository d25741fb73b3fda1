// The options screen as drawn at 800 x 600 with its longest values: a word
// list's name of 255 characters with an estimated size in the billions is
// cut inside its row, every text stays on the panel, the chosen list is
// marked, and the line for a machine without installed lists shows. The
// window is the render tests' own (render_test.cpp).
#include "screens/options.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "look/panel_colors.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
constexpr int kPanelLeft = 20;
constexpr int kPanelRight = 780;
constexpr Color kMark = {253, 249, 0, 255};
constexpr Color kDim = {160, 160, 160, 255};

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::vector<Color> Shown(const OptionsScreen& screen, const char* shot) {
    rlClearColor(255, 0, 255, 255);
    rlClearScreenBuffers();
    Options_Frame(screen);
    Image image = LoadImageFromScreen();
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    auto* pixels = static_cast<Color*>(image.data);
    std::vector<Color> result(pixels, pixels + kW * kH);
    if (std::getenv("TYPIST_TEST_SHOTS") != nullptr) {
        ExportImage(image, shot);
    }
    UnloadImage(image);
    return result;
}

// The leftmost and rightmost x of the colour in rows y0..y1; -1 for none.
std::pair<int, int> Span(const std::vector<Color>& shown, Color colour, int y0, int y1) {
    int left = -1;
    int right = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (Same(shown[static_cast<size_t>(y * kW + x)], colour)) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(OptionsScreenFrames, TheLongestValuesStayInTheirRows) {
    const WordList builtIn{"built-in", "words", 3000, false};
    const WordList longest{std::string(255, 'W'), "/usr/share/dict/long", 9999999999LL, true};
    OptionsScreen screen = Options_Make(false, {builtIn, longest}, 1);
    screen.focus = 2;
    const std::vector<Color> shown = Shown(screen, "options_longest.png");

    const std::pair<int, int> text = Span(shown, kPanelTextColor, 0, kH);
    ASSERT_GE(text.first, 0);
    EXPECT_GT(text.first, kPanelLeft);
    EXPECT_LT(text.second, kPanelRight) << "no text beyond the panel";
    const int longRowY = kOptionsListY + kOptionsRowHeight;
    const std::pair<int, int> label =
        Span(shown, kPanelTextColor, longRowY, longRowY + kOptionsRowHeight);
    ASSERT_GE(label.first, 0) << "the long list's label is drawn";
    EXPECT_LE(label.second, kOptionsRowX + 40 + kOptionsLabelWidth) << "cut to its width";
    EXPECT_GT(label.second, kOptionsRowX + kOptionsLabelWidth / 2) << "and not cut short";
    EXPECT_NE(Options_ListLabel(longest, MeasureText).find("(about 9,999,999,999 words)"),
              std::string::npos)
        << "the size is shown whole";
    const std::pair<int, int> mark = Span(shown, kMark, longRowY, longRowY + kOptionsRowHeight);
    EXPECT_GE(mark.first, kOptionsRowX) << "the chosen list is marked";
    EXPECT_EQ(Span(shown, kMark, kOptionsListY, longRowY).first, -1) << "and the other is not";
    const std::pair<int, int> dim = Span(shown, kDim, 0, kH);
    EXPECT_LT(dim.second, kPanelRight) << "the footer fits";
}

TEST(OptionsScreenFrames, AMachineWithoutInstalledListsIsToldSo) {
    const OptionsScreen screen = Options_Make(true, {{"built-in", "words", 3000, false}}, 0);
    const std::vector<Color> shown = Shown(screen, "options_none.png");
    const int lineY = kOptionsListY + kOptionsRowHeight;
    const std::pair<int, int> line = Span(shown, kDim, lineY, lineY + kOptionsRowHeight);
    EXPECT_GT(line.second - line.first, 200) << "the line about /usr/share/dict";
    EXPECT_LT(line.second, kPanelRight);
}
}  // namespace
