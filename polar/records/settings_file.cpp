/*
 * Turns the settings text into SoundSettings and back, and saves changes through a merge with what
 * the file holds at that moment. Loading cuts the text into lines and lets takeLine judge them one
 * at a time, starting from the defaults. Saving goes the other way round: both save functions hand
 * saveMerged a callback, which receives the current text and returns the new one, so the merging
 * itself never touches the disk. The state before the change is passed along with the state after
 * it, because the difference between the two tells which keys this game may overwrite.
 */
#include "records/settings_file.h"

#include <algorithm>
#include <functional>

#include "platform/files.h"
#include "records/language_setting.h"
#include "records/storage.h"

namespace {
constexpr const char* kVolumeKey = "volume";
constexpr const char* kMuteKey = "mute";
constexpr const char* kGhostKey = "ghost";
constexpr int kDecimal = 10;
// Enough for "100". The cap also keeps the sum in parsePercent at 999 or less, so it cannot
// overflow.
constexpr size_t kMostDigits = 3;

// *percent is written only after the whole text has passed, so a damaged value leaves the earlier
// setting standing.
bool parsePercent(const std::string& text, int* percent) {
    if (text.empty() || text.size() > kMostDigits) {
        return false;
    }
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * kDecimal + (c - '0');
    }
    // "70" passes; "75" fails because 75 % 10 is 5, and "110" fails because it is above 100. A
    // leading zero is accepted, so "050" reads as 50.
    if (number > kVolumeMostPercent || number % kVolumeStepPercent != 0) {
        return false;
    }
    *percent = number;
    return true;
}

// True when the line was one of ours and good.
bool takeLine(const std::string& line, SoundSettings* settings) {
    // The first '=' splits the line, so "mute=1=1" has the value "1=1" and is refused.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == kVolumeKey) {
        return parsePercent(value, &settings->volumePercent);
    }
    // Answering true keeps a language line out of the count of skipped lines, whatever its value.
    if (key == kLanguageKey) {
        return true;  // the language's own (language_setting.h), which judges it
    }
    if (key == kMuteKey && (value == "0" || value == "1")) {
        settings->muted = value == "1";
        return true;
    }
    if (key == kGhostKey && (value == "0" || value == "1")) {
        settings->ghost = value == "1";
        return true;
    }
    return false;
}

// The text's lines, without their line ends (LF or CR LF); a last line
// without its line feed counts.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further line feed, find gives npos and min brings it down to the text's size;
        // start then lands past the end and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string volumeLine(const SoundSettings& settings) {
    return std::string(kVolumeKey) + "=" + std::to_string(settings.volumePercent) + "\n";
}

std::string muteLine(const SoundSettings& settings) {
    return std::string(kMuteKey) + "=" + (settings.muted ? "1" : "0") + "\n";
}

// Written only when turned off: the ghost shows unless told.
std::string ghostLine(const SoundSettings& settings) {
    return settings.ghost ? "" : std::string(kGhostKey) + "=0\n";
}
}  // namespace

SettingsRead settingsLoad(const std::string& path) {
    SettingsRead read;
    std::string text;
    std::string why;
    const FileKind kind = fileRead(path, &text, &why);
    if (kind == FileKind::kMissing) {
        return read;  // a first run
    }
    // Something is there but could not be read as a plain file: the defaults are returned with a
    // warning, unlike the silent return for a missing file.
    if (kind != FileKind::kPlain) {
        read.warnings.push_back("Cannot read " + path + " (" + why +
                                "), the sound starts as it was made");
        return read;
    }
    for (const std::string& line : linesOf(text)) {
        // Blank lines are passed over without being counted. When a key stands twice, the later
        // good line overwrites the earlier one.
        if (!line.empty() && !takeLine(line, &read.settings)) {
            read.skipped += 1;
        }
    }
    if (read.skipped > 0) {
        read.warnings.push_back(path + ": skipped " + std::to_string(read.skipped) +
                                " damaged or unknown line" + (read.skipped == 1 ? "" : "s"));
    }
    return read;
}

std::string settingsFormat(const SoundSettings& settings) {
    return volumeLine(settings) + muteLine(settings) + ghostLine(settings);
}

// With before at volume 100 and after at 50, both unmuted, a file saying "volume=30" and "mute=1"
// becomes "volume=50" and "mute=1": the volume changed here, the mute did not. A key the file does
// not hold takes after's value. The sound and ghost lines come first in the result, followed by
// the kept lines in their old order.
std::string settingsMerge(const std::string& current, const SoundSettings& before,
                          const SoundSettings& after) {
    // What the file says now, another game's choices included; a key this
    // game changed takes this game's value.
    SoundSettings merged = after;
    std::string kept;
    for (const std::string& line : linesOf(current)) {
        // For a line without '=' this is the whole line, so a bare "volume" counts as a damaged
        // line of that key and is not kept.
        const std::string key = line.substr(0, line.find('='));
        SoundSettings fromFile;
        if (key == kVolumeKey) {
            // A damaged line changes nothing in merged and is not copied to kept, so the save
            // replaces it with a good one.
            if (takeLine(line, &fromFile) && after.volumePercent == before.volumePercent) {
                merged.volumePercent = fromFile.volumePercent;
            }
        } else if (key == kMuteKey) {
            if (takeLine(line, &fromFile) && after.muted == before.muted) {
                merged.muted = fromFile.muted;
            }
        } else if (key == kGhostKey) {
            if (takeLine(line, &fromFile) && after.ghost == before.ghost) {
                merged.ghost = fromFile.ghost;
            }
        } else if (!line.empty()) {
            // Not ours to judge: a later version's key, a player's note.
            kept += line + "\n";
        }
    }
    return settingsFormat(merged) + kept;
}

namespace {
// The shared end of both saves. storageWritten must follow a successful update only, since it
// reports a completed write to the platform's hook.
bool saveMerged(const std::string& path,
                const std::function<std::string(const std::string& current)>& merge,
                std::string* why) {
    if (!fileUpdateLocked(path, merge, why)) {
        return false;
    }
    storageWritten();
    return true;
}
}  // namespace

bool settingsSave(const std::string& path, const SoundSettings& before, const SoundSettings& after,
                  std::string* why) {
    // The callback holds references to before and after, so it must not be kept beyond this call.
    return saveMerged(
        path,
        [&before, &after](const std::string& current) {
            return settingsMerge(current, before, after);
        },
        why);
}

// Unlike settingsSave, this merge leaves the lines where they stand in the file instead of putting
// its own keys first.
bool settingValuesSave(const std::string& path, const SettingValues& before,
                       const SettingValues& after, std::string* why) {
    return saveMerged(
        path,
        [&before, &after](const std::string& current) {
            return settingLinesMerge(current, before, after);
        },
        why);
}
