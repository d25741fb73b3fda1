#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"
#include "shell/key_map.h"
#include "shell/volumes.h"
#include "shell/window_settings.h"

// Everything settings.txt holds for polar, read and written as one: the two
// volumes, the keys and the pad, the window, the ghost. A line none of them knows (a
// later version's, a player's note) is kept where it stood; the problems a
// file has make one line for the log. A save merges this game's changes
// into the file as it is at that moment, under the file's lock, so two
// games at once keep each other's choices.

struct PlayerSettings {
    Volumes volumes;
    ControlSettings controls;
    WindowSettings window;
    // The best run's Santa walks beside this one ("ghost=0" hides it; G
    // switches it in play).
    bool ghost = true;
    bool operator==(const PlayerSettings& other) const {
        return volumes == other.volumes && controls.keys == other.controls.keys &&
               controls.pad == other.controls.pad && window == other.window && ghost == other.ghost;
    }
};

struct PlayerSettingsRead {
    PlayerSettings settings;
    int unknown = 0;                    // lines this version does not know, kept
    std::vector<std::string> warnings;  // for the game log; at most one
};

PlayerSettingsRead playerSettingsParse(const std::string& text, const std::string& path);
SettingValues playerSettingsValues(const PlayerSettings& settings);
// A missing file gives the defaults and no warning.
PlayerSettingsRead playerSettingsLoad(const std::string& path);
// Saves the change from before to after; false, with why in *why, when the
// file cannot be written (something other than a plain file is left alone).
bool playerSettingsSave(const std::string& path, const PlayerSettings& before,
                        const PlayerSettings& after, std::string* why);
