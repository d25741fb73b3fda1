#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"

// polar's settings file: what the player chose for the sound and whether
// the best run's ghost walks beside Santa, one "key=value" a line. Read at start-up; written whole
// beside the file and renamed over it, so a crash mid-write leaves the old file. A damaged or
// unknown line is skipped, and the file's skipped lines make one warning.
// Two games can run at once: a save reads the file again under its lock and
// changes only what this game changed, keeping the other's choices and any
// line that is not ours.

constexpr const char* kSettingsFileName = "settings.txt";

constexpr int kVolumeStepPercent = 10;
constexpr int kVolumeMostPercent = 100;

struct SoundSettings {
    int volumePercent = kVolumeMostPercent;  // 0 to 100 in steps of 10
    bool muted = false;
    bool ghost = true;  // the best run's Santa shows while playing a level
    bool operator==(const SoundSettings& other) const {
        return volumePercent == other.volumePercent && muted == other.muted && ghost == other.ghost;
    }
};

struct SettingsRead {
    SoundSettings settings;             // the defaults where the file says nothing good
    int skipped = 0;                    // damaged or unknown lines
    std::vector<std::string> warnings;  // for the game log; at most one
};

// A missing file gives the defaults and no warning.
SettingsRead settingsLoad(const std::string& path);
std::string settingsFormat(const SoundSettings& settings);
// The file's new text from its text now: the keys that differ between before
// and after take after's values, the others keep the file's good values, and
// lines that are not ours are kept as they are.
std::string settingsMerge(const std::string& current, const SoundSettings& before,
                          const SoundSettings& after);
// Saves the change from before to after, merged with the file as it is at
// the moment of writing. False, with why in *why, when the file cannot be
// written (something other than a plain file in its place is left alone).
bool settingsSave(const std::string& path, const SoundSettings& before, const SoundSettings& after,
                  std::string* why);
// Saves a module's change of its keys, before to after, merged
// (settingLinesMerge) into the file as it is at the moment of writing, under
// its lock; false, with why in *why, when the file cannot be written.
bool settingValuesSave(const std::string& path, const SettingValues& before,
                       const SettingValues& after, std::string* why);
