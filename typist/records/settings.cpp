/*
 * Reads the sound's part of the settings file into a SoundSettings and writes changed keys back to
 * it. Settings_Load hands the file's text to Settings_Parse, which starts from the defaults and
 * replaces a field when its line holds an acceptable value. On the way back a mask of SettingsKey
 * bits picks rows of kOwnedKeys, ChangedValues turns them into key and value strings, and the
 * SettingLines functions do the merging and writing. Nothing is remembered between calls, so the
 * caller keeps both the settings and the mask.
 */
#include "records/settings.h"

#include <strings.h>

#include <cstdlib>

#include "platform/files.h"
#include "records/setting_lines.h"

namespace {
constexpr const char* kVolumeKey = "volume";
constexpr const char* kMuteKey = "mute";
constexpr const char* kKeySoundsKey = "key_sounds";
constexpr const char* kMusicKey = "music";
// A percent needs three digits; a longer number is damaged, not large.
constexpr size_t kNumberMaxDigits = 9;

struct Line {
    std::string key;
    std::string value;
    bool setting = false;  // holds a '='
};

Line SplitLine(const std::string& text) {
    Line line;
    line.setting = SettingLines_Key(text, &line.key, &line.value);
    return line;
}

// A whole number of at most kNumberMaxDigits digits, bounded to 0..100.
bool ParsePercent(const std::string& value, int* percent) {
    // Digits are checked before strtol sees the text, so a sign, a space or a decimal point is
    // refused: "-5" and "5.5" both fail. Nine digits fit a 32-bit long, so the conversion cannot
    // overflow.
    if (value.empty() || value.size() > kNumberMaxDigits ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // No sign gets this far, so an upper bound is enough: "250" gives 100, "007" gives 7.
    const long number = std::strtol(value.c_str(), nullptr, 10);
    *percent = static_cast<int>(number > kVolumeMax ? kVolumeMax : number);
    return true;
}

// A key that matches none of the comparisons gets the music's value, so a key added to kOwnedKeys
// needs its own branch here.
std::string ValueOf(const char* key, const SoundSettings& settings) {
    const std::string name = key;
    if (name == kVolumeKey) {
        return std::to_string(settings.volume);
    }
    if (name == kMuteKey) {
        return settings.mute ? "1" : "0";
    }
    if (name == kKeySoundsKey) {
        return Settings_KeySoundsName(settings.keySounds);
    }
    return std::to_string(settings.music);
}

struct OwnedKey {
    const char* name;
    SettingsKey bit;
};
constexpr OwnedKey kOwnedKeys[] = {{kVolumeKey, kSettingVolume},
                                   {kMuteKey, kSettingMute},
                                   {kKeySoundsKey, kSettingKeySounds},
                                   {kMusicKey, kSettingMusic}};

// The keys of `changed` with their values, for the settings file.
std::vector<SettingValue> ChangedValues(const SoundSettings& settings, unsigned changed) {
    std::vector<SettingValue> values;
    for (const OwnedKey& key : kOwnedKeys) {
        // A mask of kSettingVolume | kSettingMusic gives two values, volume first; a mask of 0
        // gives an empty list.
        if ((changed & key.bit) != 0) {
            values.push_back({key.name, ValueOf(key.name, settings)});
        }
    }
    return values;
}
}  // namespace

const char* Settings_KeySoundsName(KeySounds keySounds) {
    switch (keySounds) {
        case KeySounds::kErrorsOnly:
            return "errors";
        case KeySounds::kNone:
            return "none";
        // Leaves the switch for the return below, so a value outside the enum is also written as
        // "all".
        case KeySounds::kAll:
            break;
    }
    return "all";
}

SoundSettings Settings_Parse(const std::string& text, const std::string& path,
                             std::vector<std::string>* warnings) {
    SoundSettings settings;
    auto warn = [&](const Line& line) {
        if (warnings != nullptr) {
            warnings->push_back("TYPIST: \"" + path + "\": \"" + line.key + "=" + line.value +
                                "\" is not a setting, the default is kept");
        }
    };
    // A repeated key is read again: "mute=1" followed by "mute=0" ends unmuted.
    for (const std::string& text_line : SettingLines_Split(text)) {
        const Line line = SplitLine(text_line);
        if (!line.setting) {
            continue;
        }
        int percent = 0;
        if (line.key == kVolumeKey || line.key == kMusicKey) {
            if (!ParsePercent(line.value, &percent)) {
                warn(line);
            } else if (line.key == kVolumeKey) {
                settings.volume = percent;
            } else {
                settings.music = percent;
            }
        } else if (line.key == kMuteKey) {
            if (line.value == "0" || line.value == "1") {
                settings.mute = line.value == "1";
            } else {
                warn(line);
            }
        } else if (line.key == kKeySoundsKey) {
            bool known = false;
            for (KeySounds choice : {KeySounds::kAll, KeySounds::kErrorsOnly, KeySounds::kNone}) {
                // Case is ignored on reading, so "Errors" is accepted; the names differ, so at
                // most one choice matches.
                if (strcasecmp(line.value.c_str(), Settings_KeySoundsName(choice)) == 0) {
                    settings.keySounds = choice;
                    known = true;
                }
            }
            if (!known) {
                warn(line);
            }
        }
    }
    return settings;
}

std::string Settings_Merge(const std::string& text, const SoundSettings& settings,
                           unsigned changed) {
    return SettingLines_Merge(text, ChangedValues(settings, changed));
}

SoundSettings Settings_Load(const std::string& path, std::vector<std::string>* warnings) {
    const FileBytes file(path);
    if (file.outcome == FileOutcome::kMissing) {
        return SoundSettings{};
    }
    if (file.outcome == FileOutcome::kFailed) {
        if (warnings != nullptr) {
            warnings->push_back("TYPIST: cannot read \"" + path + "\" (" + file.error +
                                "), playing with the sound as it starts");
        }
        return SoundSettings{};
    }
    // Built with the size, so a zero byte in the file does not end the text early.
    return Settings_Parse(std::string(file.data, file.size), path, warnings);
}

bool Settings_Save(const std::string& path, const SoundSettings& settings, unsigned changed) {
    // Merged into what the file holds when it is written, under its lock, so
    // that what another game wrote since this one started stays.
    return SettingLines_Save(path, ChangedValues(settings, changed));
}
