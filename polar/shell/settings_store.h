#pragma once

#include "shell/player_settings.h"

// The player's settings for the whole run: read from settings.txt at
// start-up (its warning goes to the log), and each change (a sound key, G,
// the options screen) written back at once under the file's rules.

// Defined here; read by the controls, the sound, the window and the ghost.
extern PlayerSettings playerSettings;

void settingsStoreLoad();
// Writes the change from before to playerSettings as they are now. A
// failure is said in the log once a run, not at every change.
void settingsStoreSave(const PlayerSettings& before);
