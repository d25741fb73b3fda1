/*
 * Checks the table of display options the game asks for against a second copy written out here,
 * and the notice missingDisplayOptionsText builds from the values that were granted. The second
 * test passes plain arrays in the table's row order, so no display is ever created.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display_options.h"

namespace {

// The black-box harness finds the notice by this start of the line.
const std::string kNoticeStart = "Display created with";

TEST(DisplayOptionsTest, TableAsksForTheGameWindowOptions) {
    // Columns: option, value.
    const int expected[kDisplayOptionCount][2] = {
        {ALLEGRO_SAMPLE_BUFFERS, 1},      {ALLEGRO_SAMPLES, 16},
        {ALLEGRO_RENDER_METHOD, 1},       {ALLEGRO_VSYNC, 1},
        {ALLEGRO_SUPPORT_NPOT_BITMAP, 1},
    };
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        EXPECT_EQ(kDisplayOptions[i].option, expected[i][0]) << "row " << i;
        EXPECT_EQ(kDisplayOptions[i].value, expected[i][1]) << "row " << i;
    }
}

struct NoticeCase {
    int granted[kDisplayOptionCount];
    const char* text;
};

// Columns: granted sample buffers, samples, render method, vsync, NPOT | text.
const NoticeCase kNoticeCases[] = {
    {{1, 4, 2, 0, 1},
     "Display created without: samples 16 (got 4), hardware render method 1 (got 2), "
     "vsync 1 (got 0)"},
    {{0, 0, 1, 1, 1}, "Display created without: sample buffers 1 (got 0), samples 16 (got 0)"},
    {{1, 16, 1, 1, 0}, "Display created without: non-power-of-two bitmaps 1 (got 0)"},
    {{1, 16, 1, 1, 1}, "Display created with suggested options; all were granted"},
};

TEST(DisplayOptionsTest, NoticeNamesEveryOptionThatWasNotGranted) {
    for (const NoticeCase& notice : kNoticeCases) {
        const std::string text = missingDisplayOptionsText(notice.granted);
        EXPECT_EQ(text, notice.text);
        // rfind from position 0 can match only at the very start. "Display created without" also
        // begins with "Display created with", so this one prefix has to hold for both wordings of
        // the notice.
        EXPECT_EQ(text.rfind(kNoticeStart, 0), 0u) << text;
    }
}

}  // namespace
