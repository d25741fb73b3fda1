#include "shell/sound_control.h"

#include <allegro5/allegro_font.h>

#include <algorithm>

#include "lang/translate.h"
#include "platform/game_log.h"
#include "records/storage.h"
#include "shell/system.h"
#include "sound/sound_music.h"

SoundSettings soundSettings;
int soundNoteTicks = 0;

namespace {
// About two seconds at the rules' tick.
constexpr int kNoteTicks = 120;
constexpr float kNoteX = 640;
constexpr float kNoteY = 80;
constexpr float kNoteWidth = 600;
constexpr float kNoteHeight = 34;
// A failed save is said once a run, not at every key.
bool saveFailureLogged = false;

void apply() {
    if (pSoundMusic != nullptr) {
        pSoundMusic->setPlayerVolume(soundVolumeFraction(soundSettings));
    }
}

void save(const SoundSettings& before) {
    std::string why;
    const std::string path = storagePath(kSettingsFileName);
    if (!settingsSave(path, before, soundSettings, &why) && !saveFailureLogged) {
        saveFailureLogged = true;
        const std::string line =
            "Cannot write " + path + " (" + why + "), the sound setting is not remembered";
        writeLog(line.c_str(), kStatusOk);
    }
}
}  // namespace

void soundControlSave(const SoundSettings& before) {
    save(before);
}

void soundControlLoad() {
    SettingsRead read = settingsLoad(storagePath(kSettingsFileName));
    for (const std::string& warning : read.warnings) {
        writeLog(warning.c_str(), kStatusOk);
    }
    soundSettings = read.settings;
    apply();
}

SoundSettings soundSettingsAfter(const SoundSettings& settings, Command command) {
    SoundSettings after = settings;
    switch (command) {
        case Command::kMute:
            after.muted = !settings.muted;
            break;
        case Command::kVolumeDown:
            // A change of volume is heard: it ends a mute.
            after.muted = false;
            after.volumePercent = std::max(0, settings.volumePercent - kVolumeStepPercent);
            break;
        case Command::kVolumeUp:
            after.muted = false;
            after.volumePercent =
                std::min(kVolumeMostPercent, settings.volumePercent + kVolumeStepPercent);
            break;
        default:
            break;
    }
    return after;
}

float soundVolumeFraction(const SoundSettings& settings) {
    if (settings.muted) {
        return 0.0f;
    }
    return static_cast<float>(settings.volumePercent) / static_cast<float>(kVolumeMostPercent);
}

std::string soundNoteText(const SoundSettings& settings) {
    if (settings.muted) {
        return Tr("Sound off");
    }
    return formatText(Tr("Sound %d %%"), settings.volumePercent);
}

bool soundControlTake(Command command) {
    if (command != Command::kMute && command != Command::kVolumeDown &&
        command != Command::kVolumeUp) {
        return false;
    }
    const SoundSettings after = soundSettingsAfter(soundSettings, command);
    soundNoteTicks = kNoteTicks;
    if (after == soundSettings) {
        return true;  // at an end of the scale: the note says so, nothing to write
    }
    const SoundSettings before = soundSettings;
    soundSettings = after;
    apply();
    save(before);
    return true;
}

void soundControlTick() {
    if (soundNoteTicks > 0) {
        soundNoteTicks -= 1;
    }
}

void drawSoundNote() {
    if (soundNoteTicks <= 0) {
        return;
    }
    const std::string text = soundNoteText(soundSettings);
    pSystem->drawTextIn(pSystem->fontSmall, al_map_rgb(255, 255, 255),
                        textPlaceCentred(kNoteX, kNoteY, kNoteWidth, kNoteHeight), text.c_str());
}
