#pragma once

#include <string>
#include <vector>

// polar's settings file: what the player chose for the sound and whether
// the best run's ghost walks beside Santa, one "key=value" a line. Read at start-up; written whole
// beside the file and renamed over it, so a crash mid-write leaves the old file. A damaged or
// unknown line is skipped, and the file's skipped lines make one warning.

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
// False, with why in *why, when the file cannot be written.
bool settingsSave(const std::string& path, const SoundSettings& settings, std::string* why);
