/*
 * Works the options menu without drawing it: input edits the PlayerSettings held in the menu, and
 * each row's text is built from those same settings. optionsMenuTake has two modes. With no wait
 * on, input moves the focus, changes a value or takes the row; during a wait, only the awaited
 * kind of input or Escape does anything. select starts a wait, and takeKey or takeButton then
 * reads the focus to know what is being bound, which works because no input moves the focus
 * meanwhile.
 */
#include "shell/options_menu.h"

#include <allegro5/keycodes.h>

#include <algorithm>

namespace {
constexpr int kFirstKeyRow = static_cast<int>(OptionRow::kKeyUp);
constexpr int kLastKeyRow = static_cast<int>(OptionRow::kKeyMute);
// Columns: row, label.
struct RowLabel {
    OptionRow row;
    const char* label;
};
// Looked up by position, not by the row field, so the entries must stand in the order of
// OptionRow.
constexpr RowLabel kLabels[kOptionRowCount] = {
    {OptionRow::kMusic, "Music"},
    {OptionRow::kEffects, "Effects"},
    {OptionRow::kFullScreen, "Full screen"},
    {OptionRow::kPauseOnFocusLoss, "Pause when the window loses the focus"},
    {OptionRow::kKeyUp, "Up"},
    {OptionRow::kKeyDown, "Down"},
    {OptionRow::kKeyLeft, "Left"},
    {OptionRow::kKeyRight, "Right"},
    {OptionRow::kKeyFish, "Fish"},
    {OptionRow::kKeyPause, "Pause"},
    {OptionRow::kKeyMute, "Mute"},
    {OptionRow::kDefaultKeys, "Default keys"},
    {OptionRow::kPadFish, "Pad fish"},
    {OptionRow::kPadPause, "Pad pause"},
    {OptionRow::kDeadZone, "Stick dead zone"},
    {OptionRow::kGhost, "Best run's ghost"},
    {OptionRow::kBack, "Back"},
};

bool isKeyRow(int row) {
    return row >= kFirstKeyRow && row <= kLastKeyRow;
}

// Holds only while the key rows follow one another in the same order as the values of Action,
// counted from 0: kKeyUp gives 0, the row after it 1.
Action actionOf(int row) {
    return static_cast<Action>(row - kFirstKeyRow);
}

std::string onOff(bool on) {
    return on ? "on" : "off";
}

// Buttons are counted from 0 but shown from 1, so button 0 reads "button 1".
std::string buttonText(int button) {
    return button == kPadPauseOnStart ? "Start" : "button " + std::to_string(button + 1);
}

// Left or right (step -1 or 1) on a row's value.
void change(OptionsMenu* menu, int step) {
    PlayerSettings& options = menu->options;
    switch (static_cast<OptionRow>(menu->focus)) {
        case OptionRow::kMusic:
            options.volumes = volumesStep(options.volumes, VolumeOf::kMusic, step);
            return;
        case OptionRow::kEffects:
            options.volumes = volumesStep(options.volumes, VolumeOf::kEffects, step);
            return;
        // The on/off rows ignore step: Left, Right, the wheel and Enter all flip them.
        case OptionRow::kFullScreen:
            options.window.fullScreen = !options.window.fullScreen;
            return;
        case OptionRow::kPauseOnFocusLoss:
            options.window.pauseOnFocusLoss = !options.window.pauseOnFocusLoss;
            return;
        case OptionRow::kGhost:
            options.ghost = !options.ghost;
            return;
        case OptionRow::kDeadZone:
            options.controls.pad.deadZonePercent =
                deadZoneAfter(options.controls.pad.deadZonePercent, step);
            return;
        default:
            if (isKeyRow(menu->focus)) {
                // On a key row this picks the place that takeKey will bind: the first for Left,
                // the last for Right. Moving the focus does not reset it.
                menu->place = step < 0 ? 0 : kKeysPerAction - 1;
            }
            return;
    }
}

OptionsMenuStep select(OptionsMenu* menu) {
    const OptionRow row = static_cast<OptionRow>(menu->focus);
    if (isKeyRow(menu->focus)) {
        menu->waiting = OptionsWait::kKey;
        menu->note = std::string("Press a key for ") + actionName(actionOf(menu->focus)) +
                     " (Escape cancels)";
    } else if (row == OptionRow::kPadFish || row == OptionRow::kPadPause) {
        menu->waiting = OptionsWait::kPadButton;
        menu->note = "Press a button on the pad (Escape cancels)";
    } else if (row == OptionRow::kDefaultKeys) {
        // Only the keys go back; the pad's buttons and dead zone keep their values.
        menu->options.controls.keys = keyMapDefaults();
        menu->note = "The default keys are back";
    } else if (row == OptionRow::kBack) {
        return OptionsMenuStep::kLeave;
    } else {
        // Enter or a click on a value row counts as one step to the right.
        change(menu, 1);
    }
    return OptionsMenuStep::kStay;
}

void takeKey(OptionsMenu* menu, int key, bool onPage) {
    const Action action = actionOf(menu->focus);
    const BindResult result =
        keyMapBind(&menu->options.controls.keys, action, menu->place, key, onPage);
    menu->note = keyMapBindNote(result, action, key);
    if (result.outcome == BindOutcome::kBound) {
        menu->note = std::string(keyName(key)) + " is now " + actionName(action);
    }
    // A refused key leaves the wait on: the player tries another.
    if (result.outcome == BindOutcome::kBound || result.outcome == BindOutcome::kTaken) {
        menu->waiting = OptionsWait::kNothing;
    }
}

void takeButton(OptionsMenu* menu, int button) {
    // A button out of range is ignored and the wait goes on.
    if (button < 0 || button >= kPadButtonsMost) {
        return;
    }
    PadMap& pad = menu->options.controls.pad;
    const bool fish = static_cast<OptionRow>(menu->focus) == OptionRow::kPadFish;
    // References into the settings, so the swap below serves both rows and writes straight to the
    // menu's options.
    int& mine = fish ? pad.fishButton : pad.pauseButton;
    int& other = fish ? pad.pauseButton : pad.fishButton;
    menu->note = buttonText(button) + " is now " + (fish ? "fish" : "pause");
    // With fish on 0 and pause on 1, pressing 1 for fish moves pause to 0 and then fish to 1.
    if (other == button) {
        // One button does one thing: the other takes this one's old button.
        other = mine;
        // Reached when pause was on Start and the player gives it the fish's button. Pressing 0
        // sends the fish to 1; pressing 3 sends it to 0.
        if (other == kPadPauseOnStart && !fish) {
            // The fish needs a button of its own number: the first free one.
            other = button == 0 ? 1 : 0;
        }
        menu->note += ", " + std::string(fish ? "pause" : "fish") + " is on " + buttonText(other);
    }
    // Must follow the swap, which still needs the old value of mine.
    mine = button;
    menu->waiting = OptionsWait::kNothing;
}
}  // namespace

OptionsMenuStep optionsMenuTake(OptionsMenu* menu, const OptionsInput& input, bool onPage) {
    using Kind = OptionsInput::Kind;
    if (menu->waiting != OptionsWait::kNothing) {
        // Escape can come as its own kind or as a plain key; catching both here keeps it from
        // being bound to an action.
        if (input.kind == Kind::kEscape ||
            (input.kind == Kind::kKey && input.value == ALLEGRO_KEY_ESCAPE)) {
            menu->waiting = OptionsWait::kNothing;
            menu->note = "Nothing changed";
        } else if (input.kind == Kind::kKey && menu->waiting == OptionsWait::kKey) {
            takeKey(menu, input.value, onPage);
        } else if (input.kind == Kind::kPadButton && menu->waiting == OptionsWait::kPadButton) {
            takeButton(menu, input.value);
        }
        return OptionsMenuStep::kStay;
    }
    const int last = kOptionRowCount - 1;
    switch (input.kind) {
        case Kind::kUp:
            menu->focus = std::max(0, menu->focus - 1);
            break;
        case Kind::kDown:
            menu->focus = std::min(last, menu->focus + 1);
            break;
        case Kind::kLeft:
        case Kind::kRight:
            change(menu, input.kind == Kind::kLeft ? -1 : 1);
            break;
        case Kind::kWheel:
            // Only the sign counts, so a fast turn of the wheel is still one step.
            change(menu, input.value < 0 ? -1 : 1);
            break;
        case Kind::kEnter:
            return select(menu);
        case Kind::kEscape:
            return OptionsMenuStep::kLeave;
        case Kind::kPoint:
        case Kind::kClick:
            // A place off the rows, such as -1, leaves the focus where it was.
            if (input.value < 0 || input.value > last) {
                break;
            }
            menu->focus = input.value;
            if (input.kind == Kind::kClick) {
                return select(menu);
            }
            break;
        // These matter only during a wait, which is handled above.
        case Kind::kKey:
        case Kind::kPadButton:
            break;
    }
    return OptionsMenuStep::kStay;
}

std::string optionsMenuRowText(const OptionsMenu& menu, int row) {
    if (row < 0 || row >= kOptionRowCount) {
        return "";
    }
    std::string label = kLabels[row].label;
    const PlayerSettings& options = menu.options;
    switch (static_cast<OptionRow>(row)) {
        case OptionRow::kMusic:
            return label + ": " + std::to_string(options.volumes.musicPercent) + " %";
        case OptionRow::kEffects:
            return label + ": " + std::to_string(options.volumes.effectsPercent) + " %";
        case OptionRow::kFullScreen:
            return label + ": " + onOff(options.window.fullScreen);
        case OptionRow::kPauseOnFocusLoss:
            return label + ": " + onOff(options.window.pauseOnFocusLoss);
        case OptionRow::kGhost:
            return label + ": " + onOff(options.ghost);
        case OptionRow::kPadFish:
            return label + ": " + buttonText(options.controls.pad.fishButton);
        case OptionRow::kPadPause:
            return label + ": " + buttonText(options.controls.pad.pauseButton);
        case OptionRow::kDeadZone:
            return label + ": " + std::to_string(options.controls.pad.deadZonePercent) + " %";
        case OptionRow::kDefaultKeys:
        case OptionRow::kBack:
            return label;
        // Only the key rows come here, which keeps the index below inside the key table. A new row
        // of another kind needs its own case above.
        default:
            break;
    }
    std::string keys;
    for (int key : options.controls.keys.keys[row - kFirstKeyRow]) {
        const char* name = keyName(key);
        // A key without a name shows as a dash, so an action with A and one such key reads "Up: A,
        // -".
        keys += name == nullptr ? "-" : name;
        keys += ", ";
    }
    // Drops the last ", ". This relies on at least one key place per action, since size() - 2
    // would wrap round on an empty string.
    keys.resize(keys.size() - 2);
    return label + ": " + keys;
}
