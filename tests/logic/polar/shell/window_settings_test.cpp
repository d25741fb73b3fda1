// The window's settings lines: read back as written, the pause on focus loss
// on by default, and one warning for the damaged lines of a file.
#include "shell/window_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(WindowSettings, ReadBackAndBounded) {
    struct Row {
        const char* text;
        bool fullScreen;
        bool pause;
        bool warns;
    };
    const Row rows[] = {
        {"", false, true, false},
        {"full_screen=1\npause_on_focus_loss=0\n", true, false, false},
        {"full_screen=1\r\nfull_screen=0\r\n", false, true, false},
        {"full_screen=yes\npause_on_focus_loss=2\n", false, true, true},
        {"full_screen=\n", false, true, true},
    };
    for (const Row& row : rows) {
        const WindowSettingsRead read = windowSettingsRead(settingLinesParse(row.text), "s.txt");
        EXPECT_EQ(read.settings.fullScreen, row.fullScreen) << row.text;
        EXPECT_EQ(read.settings.pauseOnFocusLoss, row.pause) << row.text;
        EXPECT_EQ(read.warnings.size(), row.warns ? 1u : 0u) << row.text;
    }
    WindowSettings chosen;
    chosen.fullScreen = true;
    chosen.pauseOnFocusLoss = false;
    std::string text;
    for (const auto& entry : windowSettingsValues(chosen)) {
        text += entry.first + "=" + entry.second + "\n";
    }
    EXPECT_EQ(text, "full_screen=1\npause_on_focus_loss=0\n");
    EXPECT_EQ(windowSettingsRead(settingLinesParse(text), "s.txt").settings, chosen);
}
}  // namespace
