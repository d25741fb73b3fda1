#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"

// Which keys and pad buttons do what: each of Santa's actions and the two
// game keys (pause, mute) holds up to two keys, a key means one action at
// most, and binding a key to an action takes it from whichever held it, so
// the options screen can say so. Kept in settings.txt as "key_left=Left,A",
// "pad_fish=1", "pad_pause=start", "pad_dead_zone=30".

enum class Action { kUp, kDown, kLeft, kRight, kFish, kPause, kMute };
constexpr int kActionCount = 7;
constexpr int kKeysPerAction = 2;
// An empty place in an action's keys.
constexpr int kNoKey = 0;

struct KeyMap {
    int keys[kActionCount][kKeysPerAction];
    bool operator==(const KeyMap& other) const;
};

// The arrows and W A S D walk, Space holds out a fish, P and Pause pause,
// M mutes.
KeyMap keyMapDefaults();
// False when the key does nothing.
bool keyMapActionOf(const KeyMap& map, int key, Action* action);
// The same, with the place (0 or 1) that holds the key: two keys of one
// direction are two sources, and the direction is let go only when both are.
bool keyMapPlaceOf(const KeyMap& map, int key, Action* action, int* place);

enum class BindOutcome {
    kBound,         // the key is the action's now
    kTaken,         // and another action lost it: `from`
    kReserved,      // Escape, F11 and the volume keys keep their roles
    kBrowserKeeps,  // on the page: the browser takes F5 and F11 itself
    kUnnamed,       // a key this game has no name for cannot be written down
};
struct BindResult {
    BindOutcome outcome;
    Action from;  // kTaken: who held the key
};

// Puts key in the action's place (0 or 1). A key the action holds in its
// other place moves; a key another action holds is taken from it.
BindResult keyMapBind(KeyMap* map, Action action, int place, int key, bool onPage);
// What the screen says after a bind ("J is now left, no longer fish"); empty
// for a plain bind.
std::string keyMapBindNote(const BindResult& result, Action action, int key);

// "up", "down", "left", "right", "fish", "pause", "mute".
const char* actionName(Action action);
// The key's name as the screen and the file write it ("Left", "A",
// "Space"); nullptr for a key without one.
const char* keyName(int key);
// kNoKey for a name this game does not know.
int keyFromName(const std::string& name);

// The pad: its buttons as the system numbers them from 0 (the screen and the
// file count from 1), and the stick's dead zone.
constexpr int kPadButtonsMost = 32;
// The pause is on the button named Start, found on each pad.
constexpr int kPadPauseOnStart = -1;
constexpr int kDeadZoneLeastPercent = 10;
constexpr int kDeadZoneMostPercent = 90;
constexpr int kDeadZoneStepPercent = 5;
constexpr int kDeadZoneDefaultPercent = 30;

struct PadMap {
    int fishButton = 0;
    int pauseButton = kPadPauseOnStart;
    int deadZonePercent = kDeadZoneDefaultPercent;
    bool operator==(const PadMap& other) const {
        return fishButton == other.fishButton && pauseButton == other.pauseButton &&
               deadZonePercent == other.deadZonePercent;
    }
};

// The dead zone one step wider or narrower (step +1 or -1), kept in bounds.
int deadZoneAfter(int percent, int step);
// The stick's position beyond which it walks, 0 to 1.
float deadZoneFraction(const PadMap& pad);

struct ControlSettings {
    KeyMap keys = keyMapDefaults();
    PadMap pad;
};

struct ControlSettingsRead {
    ControlSettings settings;
    // The keys of the lines read here, to tell them from a later version's.
    std::vector<std::string> knownKeys;
    // One line for the log, or none: every problem found, together.
    std::vector<std::string> warnings;
};

// From the file's lines. A name the game does not know leaves that place
// empty, a key named for two actions goes to the later one, and an action
// left with no key gets its own keys back, so no action is ever out of reach.
ControlSettingsRead controlSettingsRead(const std::vector<SettingLine>& lines,
                                        const std::string& path);
SettingValues controlSettingsValues(const ControlSettings& settings);
