/*
 * Owns playerSettings, loads it and saves it. A caller copies playerSettings before changing it
 * and passes that copy to settingsStoreSave, which writes only the difference.
 */
#include "shell/settings_store.h"

#include <string>

#include "platform/game_log.h"
#include "records/settings_file.h"
#include "records/storage.h"

PlayerSettings playerSettings;

namespace {
bool saveFailureLogged = false;
}  // namespace

void settingsStoreLoad() {
    const PlayerSettingsRead read = playerSettingsLoad(storagePath(kSettingsFileName));
    for (const std::string& warning : read.warnings) {
        writeLog(warning.c_str(), kStatusOk);
    }
    playerSettings = read.settings;
}

void settingsStoreSave(const PlayerSettings& before) {
    if (before == playerSettings) {
        return;
    }
    std::string why;
    const std::string path = storagePath(kSettingsFileName);
    // The save comes first in the condition, so it is tried on every change; the flag silences
    // only the repeated log line.
    if (!playerSettingsSave(path, before, playerSettings, &why) && !saveFailureLogged) {
        saveFailureLogged = true;
        const std::string line =
            "Cannot write " + path + " (" + why + "), the settings are not remembered";
        writeLog(line.c_str(), kStatusOk);
    }
}
