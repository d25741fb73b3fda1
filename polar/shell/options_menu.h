#pragma once

#include <string>

#include "shell/player_settings.h"

// What the options screen does with the player's input, apart from its
// drawing: a row per setting, the keys and pad buttons chosen by pressing
// them (Escape cancels), and a short note for what happened ("J is now left,
// no longer fish"). The screen draws optionsMenuRowText for each row and
// hands every key, pad button and pointer event to optionsMenuTake.

enum class OptionRow {
    kMusic,
    kEffects,
    kFullScreen,
    kPauseOnFocusLoss,
    kKeyUp,  // one row per action, in Action's order
    kKeyDown,
    kKeyLeft,
    kKeyRight,
    kKeyFish,
    kKeyPause,
    kKeyMute,
    kDefaultKeys,
    kPadFish,
    kPadPause,
    kDeadZone,
    kGhost,
    kBack,
};
constexpr int kOptionRowCount = 17;

enum class OptionsWait { kNothing, kKey, kPadButton };

struct OptionsMenu {
    PlayerSettings options;
    int focus = 0;  // an OptionRow
    int place = 0;  // on a key row: which of the action's two keys
    OptionsWait waiting = OptionsWait::kNothing;
    std::string note;  // what the last choice did; empty for nothing
};

struct OptionsInput {
    enum class Kind {
        kUp,
        kDown,
        kLeft,
        kRight,
        kEnter,
        kEscape,
        kKey,
        kPadButton,
        kPoint,
        kClick,
        kWheel
    };
    Kind kind;
    int value =
        0;  // kKey: the key; kPadButton: the button; kPoint, kClick: the row; kWheel: +1 or -1
};

enum class OptionsMenuStep { kStay, kLeave };

// onPage: the game runs in a browser, which keeps some keys for itself.
OptionsMenuStep optionsMenuTake(OptionsMenu* menu, const OptionsInput& input, bool onPage);
// "Music: 70 %", "Left: J, A", "Pad fish: button 1", "Back".
std::string optionsMenuRowText(const OptionsMenu& menu, int row);
