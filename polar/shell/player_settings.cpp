/*
 * Turns the settings file's text into a PlayerSettings and back. Reading hands the same parsed
 * lines to the volumes, controls and window readers, takes the ghost itself, and folds their
 * complaints into one warning. Saving turns the old and new settings into key and value lists and
 * merges the difference into the file's current text.
 */
#include "shell/player_settings.h"

#include <algorithm>

#include "platform/files.h"
#include "records/storage.h"

namespace {
constexpr const char* kGhostKey = "ghost";

// A module's warning is "path: what"; the file's one line joins the whats.
void addWarnings(const std::vector<std::string>& warnings, const std::string& path,
                 std::string* problems) {
    // With the path "settings.txt", 12 letters, the what starts at 12 + 2 = 14. The min keeps
    // substr from throwing on a warning shorter than that.
    for (const std::string& warning : warnings) {
        const std::string what = warning.substr(std::min(warning.size(), path.size() + 2));
        *problems += (problems->empty() ? "" : "; ") + what;
    }
}

void append(SettingValues* values, const SettingValues& more) {
    values->insert(values->end(), more.begin(), more.end());
}
}  // namespace

PlayerSettingsRead playerSettingsParse(const std::string& text, const std::string& path) {
    PlayerSettingsRead read;
    const std::vector<SettingLine> lines = settingLinesParse(text);
    const VolumesRead volumes = volumesRead(lines, path);
    const ControlSettingsRead controls = controlSettingsRead(lines, path);
    const WindowSettingsRead window = windowSettingsRead(lines, path);
    read.settings.volumes = volumes.volumes;
    read.settings.controls = controls.settings;
    read.settings.window = window.settings;
    std::string ghostProblem;
    const std::string* ghost = settingLinesFind(lines, kGhostKey);
    // Without a ghost line the pointer is null and the default, shown, stays.
    if (ghost != nullptr && !settingSwitch(*ghost, &read.settings.ghost)) {
        ghostProblem = std::string(kGhostKey) + " is not 0 or 1";
    }

    // Each reader names the keys it understands. A setting read here without its key in this list
    // would be reported as unknown.
    std::vector<std::string> known = volumes.knownKeys;
    known.insert(known.end(), controls.knownKeys.begin(), controls.knownKeys.end());
    known.insert(known.end(), window.knownKeys.begin(), window.knownKeys.end());
    known.push_back(kGhostKey);
    for (const SettingLine& line : lines) {
        // A line without a key counts as unknown too.
        if (line.key.empty() || std::find(known.begin(), known.end(), line.key) == known.end()) {
            read.unknown += 1;
        }
    }
    std::string problems;
    addWarnings(volumes.warnings, path, &problems);
    addWarnings(controls.warnings, path, &problems);
    addWarnings(window.warnings, path, &problems);
    if (!ghostProblem.empty()) {
        problems += (problems.empty() ? "" : "; ") + ghostProblem;
    }
    if (read.unknown > 0) {
        problems += (problems.empty() ? "" : "; ") + std::to_string(read.unknown) + " line" +
                    (read.unknown == 1 ? "" : "s") + " this version does not know, kept";
    }
    if (!problems.empty()) {
        // A file with a bad ghost value and two strange lines gives "settings.txt: ghost is not 0
        // or 1; 2 lines this version does not know, kept".
        read.warnings.push_back(path + ": " + problems);
    }
    return read;
}

// playerSettingsSave compares settings only through this list, so a field left out of it would
// never reach the file.
SettingValues playerSettingsValues(const PlayerSettings& settings) {
    SettingValues values = volumesValues(settings.volumes);
    append(&values, controlSettingsValues(settings.controls));
    append(&values, windowSettingsValues(settings.window));
    values.emplace_back(kGhostKey, settings.ghost ? "1" : "0");
    return values;
}

PlayerSettingsRead playerSettingsLoad(const std::string& path) {
    std::string text;
    std::string why;
    const FileKind kind = fileRead(path, &text, &why);
    if (kind == FileKind::kMissing) {
        return PlayerSettingsRead{};  // a first run
    }
    // There is something at the path but it could not be read as a plain file: the defaults are
    // used, and unlike on a first run the log is told.
    if (kind != FileKind::kPlain) {
        PlayerSettingsRead read;
        read.warnings.push_back("Cannot read " + path + " (" + why +
                                "), the settings start as they were made");
        return read;
    }
    return playerSettingsParse(text, path);
}

bool playerSettingsSave(const std::string& path, const PlayerSettings& before,
                        const PlayerSettings& after, std::string* why) {
    const SettingValues was = playerSettingsValues(before);
    const SettingValues now = playerSettingsValues(after);
    // Runs on the text fileUpdateLocked passes in, not on what was loaded at start-up, so lines
    // changed by another game since then are merged with and not overwritten.
    const auto merge = [&was, &now](const std::string& current) {
        return settingLinesMerge(current, was, now);
    };
    if (!fileUpdateLocked(path, merge, why)) {
        return false;
    }
    storageWritten();
    return true;
}
