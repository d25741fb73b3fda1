#include "records/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "records/storage.h"

namespace {
constexpr const char* kVolumeKey = "volume";
constexpr const char* kMuteKey = "mute";
constexpr const char* kGhostKey = "ghost";
constexpr int kDecimal = 10;
constexpr size_t kMostDigits = 3;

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
    if (number > kVolumeMostPercent || number % kVolumeStepPercent != 0) {
        return false;
    }
    *percent = number;
    return true;
}

// True when the line was one of ours and good.
bool takeLine(const std::string& line, SoundSettings* settings) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == kVolumeKey) {
        return parsePercent(value, &settings->volumePercent);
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
}  // namespace

SettingsRead settingsLoad(const std::string& path) {
    SettingsRead read;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 && errno == ENOENT) {
        return read;  // a first run
    }
    std::ifstream file(path, std::ios::binary);
    if (!S_ISREG(status.st_mode) || !file) {
        read.warnings.push_back("Cannot read " + path + ", the sound starts as it was made");
        return read;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (!takeLine(line, &read.settings)) {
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
    return std::string(kVolumeKey) + "=" + std::to_string(settings.volumePercent) + "\n" +
           kMuteKey + "=" + (settings.muted ? "1" : "0") + "\n" +
           // Written only when turned off: the ghost shows unless told.
           (settings.ghost ? "" : std::string(kGhostKey) + "=0\n");
}

bool settingsSave(const std::string& path, const SoundSettings& settings, std::string* why) {
    return storageWriteReplacing(path, settingsFormat(settings), why);
}
