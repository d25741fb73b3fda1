#include "records/settings.h"

#include <strings.h>

#include <cstdlib>

#include "platform/files.h"
#include "records/storage.h"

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

Line SplitLine(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    Line line;
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        line.key = text;
        return line;
    }
    line.key = text.substr(0, equals);
    line.value = text.substr(equals + 1);
    line.setting = true;
    return line;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A whole number of at most kNumberMaxDigits digits, bounded to 0..100.
bool ParsePercent(const std::string& value, int* percent) {
    if (value.empty() || value.size() > kNumberMaxDigits ||
        value.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long number = std::strtol(value.c_str(), nullptr, 10);
    *percent = static_cast<int>(number > kVolumeMax ? kVolumeMax : number);
    return true;
}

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
}  // namespace

const char* Settings_KeySoundsName(KeySounds keySounds) {
    switch (keySounds) {
        case KeySounds::kErrorsOnly:
            return "errors";
        case KeySounds::kNone:
            return "none";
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
    for (const std::string& text_line : Lines(text)) {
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
    std::string merged;
    unsigned written = 0;
    for (const std::string& text_line : Lines(text)) {
        const Line line = SplitLine(text_line);
        bool replaced = false;
        for (const OwnedKey& key : kOwnedKeys) {
            if (line.setting && line.key == key.name && (changed & key.bit) != 0) {
                if ((written & key.bit) == 0) {
                    merged += line.key + "=" + ValueOf(key.name, settings) + "\n";
                    written |= key.bit;
                }
                replaced = true;
            }
        }
        if (!replaced) {
            merged += text_line + "\n";
        }
    }
    for (const OwnedKey& key : kOwnedKeys) {
        if ((changed & key.bit) != 0 && (written & key.bit) == 0) {
            merged += std::string(key.name) + "=" + ValueOf(key.name, settings) + "\n";
        }
    }
    return merged;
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
    return Settings_Parse(std::string(file.data, file.size), path, warnings);
}

bool Settings_Save(const std::string& path, const SoundSettings& settings, unsigned changed) {
    // Merged into what the file holds when it is written, under its lock, so
    // that what another game wrote since this one started stays.
    std::string error;
    const bool saved = File_UpdateLocked(
        path,
        [&](const std::string& current, std::string* text) {
            *text = Settings_Merge(current, settings, changed);
            return true;
        },
        &error);
    Storage_Flush();
    return saved;
}
