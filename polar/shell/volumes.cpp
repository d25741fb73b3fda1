/*
 * Turns the player's sound settings into values and back, without playing a sound or touching a
 * file itself. Lines from the settings become a Volumes through volumesRead, and volumesValues
 * gives the key and text pairs to write again. In between, volumesAfter and volumesStep take a
 * Volumes and return a changed copy, so a caller must keep the result for a change to last. The
 * fractions and the note are worked out from such a value, and mute overrides the percentages in
 * both.
 */
#include "shell/volumes.h"

#include <algorithm>

#include "lang/translate.h"

namespace {
constexpr const char* kMusicKey = "music";
constexpr const char* kEffectsKey = "effects";
constexpr const char* kMuteKey = "mute";
// The one volume of the files written before music and effects had their own.
constexpr const char* kOldVolumeKey = "volume";
constexpr float kPercent = 100.0f;

// Stops at both ends: at 0 a step down stays 0, and at the most a step up changes nothing.
int stepped(int percent, int step) {
    return std::max(0, std::min(kVolumesMostPercent, percent + step * kVolumesStepPercent));
}

// Writes *percent only on success, so a refused text such as "75", which is no whole step, leaves
// the caller's fallback standing.
bool parsePercent(const std::string& text, int* percent) {
    int number = 0;
    if (!settingNumber(text, kVolumesMostPercent, &number) || number % kVolumesStepPercent != 0) {
        return false;
    }
    *percent = number;
    return true;
}

void addProblem(std::string* problems, const std::string& problem) {
    *problems += (problems->empty() ? "" : "; ") + problem;
}

// Reads a volume's line, if the file has a good one.
void readPercent(const std::vector<SettingLine>& lines, const char* key, int* percent,
                 std::string* problems) {
    const std::string* value = settingLinesFind(lines, key);
    if (value != nullptr && !parsePercent(*value, percent)) {
        addProblem(problems, std::string(key) + " is not 0 to 100 in steps of 10");
    }
}
}  // namespace

Volumes volumesAfter(const Volumes& volumes, VolumeKey key) {
    Volumes after = volumes;
    switch (key) {
        case VolumeKey::kMute:
            // The percentages stay as they are, so unmuting brings back the same levels.
            after.muted = !volumes.muted;
            break;
        case VolumeKey::kDown:
        case VolumeKey::kUp: {
            const int step = key == VolumeKey::kUp ? 1 : -1;
            after.muted = false;
            // Each volume stops at its own end, so a gap can shrink: 100 and 80 go up to 100 and
            // 90, then down to 90 and 80.
            after.musicPercent = stepped(volumes.musicPercent, step);
            after.effectsPercent = stepped(volumes.effectsPercent, step);
            break;
        }
    }
    return after;
}

Volumes volumesStep(const Volumes& volumes, VolumeOf which, int step) {
    Volumes after = volumes;
    after.muted = false;
    int& percent = which == VolumeOf::kMusic ? after.musicPercent : after.effectsPercent;
    // Only the sign of step counts; 0 keeps the percentage, yet the sound is unmuted all the same.
    percent = stepped(percent, step < 0 ? -1 : (step > 0 ? 1 : 0));
    return after;
}

float volumesMusicFraction(const Volumes& volumes) {
    return volumes.muted ? 0.0f : static_cast<float>(volumes.musicPercent) / kPercent;
}

float volumesEffectsFraction(const Volumes& volumes) {
    return volumes.muted ? 0.0f : static_cast<float>(volumes.effectsPercent) / kPercent;
}

std::string volumesNote(const Volumes& volumes) {
    if (volumes.muted) {
        return Tr("Sound off");
    }
    if (volumes.musicPercent == volumes.effectsPercent) {
        return formatText(Tr("Sound %d %%"), volumes.musicPercent);
    }
    return formatText(Tr("Music %d %%, effects %d %%"), volumes.musicPercent,
                      volumes.effectsPercent);
}

VolumesRead volumesRead(const std::vector<SettingLine>& lines, const std::string& path) {
    VolumesRead read;
    read.knownKeys = {kMusicKey, kEffectsKey, kMuteKey, kOldVolumeKey};
    std::string problems;
    Volumes& volumes = read.volumes;
    // The old single volume first: the two volumes' own lines, when there,
    // are the newer word.
    int old = kVolumesMostPercent;
    readPercent(lines, kOldVolumeKey, &old, &problems);
    // Serves as fallback for both: "volume" 40 with "music" 70 and no "effects" line gives 70 and
    // 40.
    volumes.musicPercent = volumes.effectsPercent = old;
    readPercent(lines, kMusicKey, &volumes.musicPercent, &problems);
    readPercent(lines, kEffectsKey, &volumes.effectsPercent, &problems);
    if (const std::string* value = settingLinesFind(lines, kMuteKey)) {
        if (!settingSwitch(*value, &volumes.muted)) {
            addProblem(&problems, std::string(kMuteKey) + " is not 0 or 1");
        }
    }
    if (!problems.empty()) {
        read.warnings.push_back(path + ": " + problems);
    }
    return read;
}

// The old key gets the louder volume; volumesRead lets the two own lines override it, so 30 and 80
// come back unchanged.
SettingValues volumesValues(const Volumes& volumes) {
    return {
        {kOldVolumeKey, std::to_string(std::max(volumes.musicPercent, volumes.effectsPercent))},
        {kMusicKey, std::to_string(volumes.musicPercent)},
        {kEffectsKey, std::to_string(volumes.effectsPercent)},
        {kMuteKey, volumes.muted ? "1" : "0"},
    };
}
