/*
 * Turns setting lines into the window's two switches and back, with the same key names both ways
 * so that written values are found again.
 */
#include "shell/window_settings.h"

namespace {
constexpr const char* kFullScreenKey = "full_screen";
constexpr const char* kPauseKey = "pause_on_focus_loss";

// A 0 or 1 line, if the file has a good one; a bad one is a problem.
void readSwitch(const std::vector<SettingLine>& lines, const char* key, bool* on,
                std::string* problems) {
    const std::string* value = settingLinesFind(lines, key);
    // A missing key is no problem: the switch keeps the default it came in with.
    if (value == nullptr || settingSwitch(*value, on)) {
        return;
    }
    *problems += (problems->empty() ? "" : "; ") + std::string(key) + " is not 0 or 1";
}
}  // namespace

WindowSettingsRead windowSettingsRead(const std::vector<SettingLine>& lines,
                                      const std::string& path) {
    WindowSettingsRead read;
    read.knownKeys = {kFullScreenKey, kPauseKey};
    std::string problems;
    readSwitch(lines, kFullScreenKey, &read.settings.fullScreen, &problems);
    readSwitch(lines, kPauseKey, &read.settings.pauseOnFocusLoss, &problems);
    // Two bad lines still give one warning: with path "settings.txt" it reads "settings.txt:
    // full_screen is not 0 or 1; pause_on_focus_loss is not 0 or 1".
    if (!problems.empty()) {
        read.warnings.push_back(path + ": " + problems);
    }
    return read;
}

SettingValues windowSettingsValues(const WindowSettings& settings) {
    return {{kFullScreenKey, settings.fullScreen ? "1" : "0"},
            {kPauseKey, settings.pauseOnFocusLoss ? "1" : "0"}};
}
