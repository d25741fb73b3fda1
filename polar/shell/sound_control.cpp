/*
 * Carries out the volume and mute keys: a key changes playerSettings.volumes, the sound follows,
 * the change is saved, and a note is shown until soundNoteTicks has run down to 0.
 * soundControlTick has to be called once a tick for the note to go away.
 */
#include "shell/sound_control.h"

#include <allegro5/allegro_font.h>

#include <string>

#include "shell/settings_store.h"
#include "shell/system.h"
#include "sound/sound_music.h"

int soundNoteTicks = 0;

namespace {
// About two seconds at the rules' tick.
constexpr int kNoteTicks = 120;
constexpr float kNoteX = 640;
constexpr float kNoteY = 80;
}  // namespace

void soundControlApply() {
    // Without a sound object the volumes are still changed and saved; there is just nothing to
    // set.
    if (pSoundMusic != nullptr) {
        pSoundMusic->setVolumes(volumesMusicFraction(playerSettings.volumes),
                                volumesEffectsFraction(playerSettings.volumes));
    }
}

bool soundControlTake(Command command) {
    VolumeKey key = VolumeKey::kMute;
    switch (command) {
        case Command::kMute:
            key = VolumeKey::kMute;
            break;
        case Command::kVolumeDown:
            key = VolumeKey::kDown;
            break;
        case Command::kVolumeUp:
            key = VolumeKey::kUp;
            break;
        default:
            return false;
    }
    // Copied before the change, as settingsStoreSave needs both states to find what to write.
    const PlayerSettings before = playerSettings;
    playerSettings.volumes = volumesAfter(playerSettings.volumes, key);
    soundNoteTicks = kNoteTicks;
    // At an end of the scale the note says so; nothing changes or is written.
    soundControlApply();
    settingsStoreSave(before);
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
    // Made afresh for each frame, so a second key press shows its new volumes at once.
    const std::string text = volumesNote(playerSettings.volumes);
    pSystem->drawText(pSystem->fontSmall, al_map_rgb(255, 255, 255), kNoteX, kNoteY,
                      ALLEGRO_ALIGN_CENTRE, text.c_str());
}
