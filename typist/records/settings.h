// typist's settings file, "settings.txt" beside the results: one key=value
// a line. The game owns volume, mute, key_sounds and music; any other line
// (another version's key, a note the player wrote) is kept as it stands
// whenever the game writes the file.
#pragma once
#include <string>
#include <vector>

constexpr const char* kSettingsFileName = "settings.txt";

// Which keys make a sound: every key (a click when accepted, a tick when
// wrong), the wrong ones only, or none. Words' chimes and sweeps sound
// whatever the choice.
enum class KeySounds { kAll, kErrorsOnly, kNone };

constexpr int kVolumeMax = 100;  // percent
constexpr int kVolumeStep = 10;

struct SoundSettings {
    int volume = kVolumeMax;  // percent, 0..100, of everything the game plays
    bool mute = false;
    KeySounds keySounds = KeySounds::kAll;
    int music = kVolumeMax;  // percent, 0..100, of the volume for the music
};

// The keys a write changes: only those a game changed are written, so that
// another game's change to another key is not undone.
enum SettingsKey : unsigned {
    kSettingVolume = 1u << 0,
    kSettingMute = 1u << 1,
    kSettingKeySounds = 1u << 2,
    kSettingMusic = 1u << 3,
    kSettingsAll = 0xfu,
};

// "all", "errors" or "none", as the file spells them.
const char* Settings_KeySoundsName(KeySounds keySounds);

// The settings in a file's text: a missing or damaged value keeps its
// default, with a warning each; numbers are bounded to 0..100.
SoundSettings Settings_Parse(const std::string& text, const std::string& path,
                             std::vector<std::string>* warnings);
// The file's text with the keys in `changed` set to `settings`: their lines
// rewritten in place (the first of each; later repeats dropped), missing ones
// added at the end, every other line kept.
std::string Settings_Merge(const std::string& text, const SoundSettings& settings,
                           unsigned changed);

// The file read; defaults without one (a first run, no warning), and for
// anything but a plain file in its place (a warning).
SoundSettings Settings_Load(const std::string& path, std::vector<std::string>* warnings);
// Writes the changed keys into the file as it is at that moment, under its
// lock, beside and renamed over (through a player's own link); false when
// the file cannot be written (or is not a plain file).
bool Settings_Save(const std::string& path, const SoundSettings& settings, unsigned changed);
