// The options screen as drawn at 800 x 600 with its longest values: a word
// list's name of 255 characters with an estimated size in the billions is
// cut inside its row, every text stays on the panel, the chosen list is
// marked, and the line for a machine without installed lists shows. The
// window is the render tests' own (render_test.cpp); a suite of its own
// resizes it to 1280 x 720, where the screen is scaled between black bars,
// and reads the window back.
#include "screens/options.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <rlgl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "look/panel_colors.h"
#include "platform/screen.h"
#include "swap_capture.h"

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
    screen.focus = Options_ListRow(1);
    screen.wordsGiven = true;   // the longest note under Back
    screen.sound.volume = 100;  // the longest value: "< 100 % >"
    screen.sound.keySounds = KeySounds::kErrorsOnly;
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
    const std::pair<int, int> note =
        Span(shown, kMark, kOptionsNoteY, kOptionsNoteY + kOptionsFontSize);
    EXPECT_GT(note.second - note.first, 200) << "the --words note shows";
    EXPECT_LT(note.second, kPanelRight);
    // Each setting's value is drawn in its row, clear of its name.
    for (int row = 0; row < kOptionsSettingRows; ++row) {
        const int y = kOptionsFirstRowY + row * kOptionsRowHeight;
        const std::pair<int, int> value = Span(shown, kPanelTextColor, y, y + kOptionsRowHeight);
        EXPECT_GT(value.second, kOptionsValueX) << "row " << row << " has its value";
        EXPECT_LT(value.second, kPanelRight) << "row " << row;
    }
}

TEST(OptionsScreenFrames, AMachineWithoutInstalledListsIsToldSo) {
    const OptionsScreen screen = Options_Make(true, {{"built-in", "words", 3000, false}}, 0);
    const std::vector<Color> shown = Shown(screen, "options_none.png");
    const int lineY = kOptionsListY + kOptionsRowHeight;
    EXPECT_EQ(Span(shown, kMark, kOptionsNoteY, kOptionsNoteY + kOptionsFontSize).first, -1)
        << "no --words note without --words";
    const std::pair<int, int> line = Span(shown, kDim, lineY, lineY + kOptionsRowHeight);
    EXPECT_GT(line.second - line.first, 200) << "the line about /usr/share/dict";
    EXPECT_LT(line.second, kPanelRight);
}
// The screen in a 1280 x 720 window: the picture, scaled to 960 x 720
// between black bars, keeps every text inside its panel, and the long
// label's text inside its row. Read back from the window as shown.
TEST(OptionsScreenScaled, TheLongestValuesStayInsideAt1280x720) {
    constexpr int kWide = 1280;
    constexpr int kTall = 720;
    Screen_Open(false);
    ASSERT_TRUE(SwapCapture_ResizeWindow(kWide, kTall));
    const WordList builtIn{"built-in", "words", 3000, false};
    const WordList longest{std::string(255, 'W'), "/usr/share/dict/long", 9999999999LL, true};
    OptionsScreen screen = Options_Make(false, {builtIn, longest}, 1);
    screen.wordsGiven = true;
    // Twice: each of the window's two buffers shows the picture once.
    std::vector<unsigned char> rgba;
    for (int frame = 0; frame < 2; ++frame) {
        SwapCapture_Next();
        Options_Frame(screen);
        rgba = SwapCapture_Pixels();
    }
    ASSERT_TRUE(Screen_Scaling());
    ASSERT_EQ(rgba.size(), static_cast<size_t>(kWide) * kTall * 4);
    if (std::getenv("TYPIST_TEST_SHOTS") != nullptr) {
        const Image shown{rgba.data(), kWide, kTall, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        Image image = ImageCopy(shown);  // the flip replaces the image's pixels
        ImageFlipVertical(&image);
        ExportImage(image, "options_1280x720.png");
        UnloadImage(image);
    }
    const ScreenRect fit = Screen_Fit(kWide, kTall, kW, kH);
    // Text pixels: near the text colour (the scaling blends their edges).
    const auto textAt = [&](int x, int y) {
        const unsigned char* p = &rgba[(static_cast<size_t>(kTall - 1 - y) * kWide + x) * 4];
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    int left = kWide;
    int right = -1;
    int labelRight = -1;
    const int labelTop = fit.y + (kOptionsListY + kOptionsRowHeight) * fit.height / kH;
    const int labelBottom = fit.y + (kOptionsListY + 2 * kOptionsRowHeight) * fit.height / kH;
    for (int y = 0; y < kTall; ++y) {
        for (int x = 0; x < kWide; ++x) {
            if (textAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (y >= labelTop && y < labelBottom) {
                    labelRight = std::max(labelRight, x);
                }
            }
        }
    }
    const int panelLeft = fit.x + kPanelLeft * fit.width / kW;
    const int panelRight = fit.x + kPanelRight * fit.width / kW;
    ASSERT_GE(right, 0) << "text is drawn";
    EXPECT_GT(left, panelLeft) << "no text left of the panel";
    EXPECT_LT(right, panelRight) << "no text right of the panel";
    const int labelEnd = fit.x + (kOptionsRowX + 40 + kOptionsLabelWidth) * fit.width / kW;
    EXPECT_LE(labelRight, labelEnd + 1) << "the long label stays in its row";
    EXPECT_GT(labelRight, fit.x + (kOptionsRowX + kOptionsLabelWidth / 2) * fit.width / kW)
        << "and reads on to its size";
}
}  // namespace
