#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"

// The music's volume and the effects' volume, each 0 to 100 % in steps of
// 10, and the mute over both. The game keys move both together: - and +
// lower and raise each a step (each stops at its own end), M mutes all; the
// options screen sets each on its own. Kept in settings.txt as "music=",
// "effects=" and "mute="; a file from before the two volumes, which says
// "volume=", gives both that volume.

constexpr int kVolumesStepPercent = 10;
constexpr int kVolumesMostPercent = 100;

struct Volumes {
    int musicPercent = kVolumesMostPercent;
    int effectsPercent = kVolumesMostPercent;
    bool muted = false;
    bool operator==(const Volumes& other) const {
        return musicPercent == other.musicPercent && effectsPercent == other.effectsPercent &&
               muted == other.muted;
    }
};

enum class VolumeKey { kMute, kDown, kUp };
enum class VolumeOf { kMusic, kEffects };

// After a game key. A change of volume is heard: it ends a mute.
Volumes volumesAfter(const Volumes& volumes, VolumeKey key);
// One volume a step up (step 1) or down (-1), from the options screen; it
// ends a mute too.
Volumes volumesStep(const Volumes& volumes, VolumeOf which, int step);
// What the sound object is given, 0 to 1.
float volumesMusicFraction(const Volumes& volumes);
float volumesEffectsFraction(const Volumes& volumes);
// The short note after a game key: "Sound 70 %" while both are alike,
// "Music 70 %, effects 40 %" when not, "Sound off" when muted.
std::string volumesNote(const Volumes& volumes);

struct VolumesRead {
    Volumes volumes;
    std::vector<std::string> knownKeys;  // to tell the file's other lines from ours
    std::vector<std::string> warnings;   // one line for the log, or none
};

VolumesRead volumesRead(const std::vector<SettingLine>& lines, const std::string& path);
// Also "volume=", the louder of the two, for a game from before the two
// volumes that reads the same file.
SettingValues volumesValues(const Volumes& volumes);
