// The sound device through raylib's audio module: a handful of effects held
// in memory and one module streamed as music. Without a device every call
// does nothing and the game plays on silently.
#pragma once

// Opens the default device; false (and one log line) when there is none.
bool Audio_Open();
bool Audio_IsOpen();
// Releases the effects, the music and the device.
void Audio_Close();

// Loads an effect; its number for Audio_PlayEffect, or -1 when there is no
// device or the file cannot be read (one log line).
int Audio_LoadEffect(const char* file);
// Starts the effect now, from its beginning (again, if it still plays), at
// the playback speed `pitch`.
void Audio_PlayEffect(int effect, float pitch);

// Loads the module and starts it looping; false as Audio_LoadEffect.
bool Audio_PlayMusic(const char* file);
void Audio_SetMusicVolume(float volume);
// Holds the music where it is (nothing is mixed or decoded for it) and lets
// it go on from there.
void Audio_PauseMusic(bool paused);
// Everything the device plays, 0..1.
void Audio_SetMasterVolume(float volume);
// Once a frame: keeps the music's stream filled.
void Audio_Update();
