#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"

// The window's two settings: full screen at the start (F11 and
// --fullscreen still switch it for the run) and the pause when the window
// loses the focus, on as the game has always done. Kept in settings.txt as
// "full_screen=0" and "pause_on_focus_loss=1".

struct WindowSettings {
    bool fullScreen = false;
    bool pauseOnFocusLoss = true;
    bool operator==(const WindowSettings& other) const {
        return fullScreen == other.fullScreen && pauseOnFocusLoss == other.pauseOnFocusLoss;
    }
};

struct WindowSettingsRead {
    WindowSettings settings;
    std::vector<std::string> knownKeys;  // to tell the file's other lines from ours
    std::vector<std::string> warnings;   // one line for the log, or none
};

WindowSettingsRead windowSettingsRead(const std::vector<SettingLine>& lines,
                                      const std::string& path);
SettingValues windowSettingsValues(const WindowSettings& settings);
