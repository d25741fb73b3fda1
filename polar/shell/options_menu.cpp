#include "shell/options_menu.h"

#include <allegro5/keycodes.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lang/language.h"
#include "lang/translate.h"

namespace {
constexpr int kFirstKeyRow = static_cast<int>(OptionRow::kKeyUp);
constexpr int kLastKeyRow = static_cast<int>(OptionRow::kKeyMute);
// Columns: row, label.
struct RowLabel {
    OptionRow row;
    const char* label;
};
constexpr RowLabel kLabels[kOptionRowCount] = {
    {OptionRow::kMusic, TR_NOOP("Music")},
    {OptionRow::kEffects, TR_NOOP("Effects")},
    {OptionRow::kFullScreen, TR_NOOP("Full screen")},
    {OptionRow::kPauseOnFocusLoss, TR_NOOP("Pause when the window loses the focus")},
    {OptionRow::kKeyUp, TR_NOOP("Up")},
    {OptionRow::kKeyDown, TR_NOOP("Down")},
    {OptionRow::kKeyLeft, TR_NOOP("Left")},
    {OptionRow::kKeyRight, TR_NOOP("Right")},
    {OptionRow::kKeyFish, TR_NOOP("Fish")},
    {OptionRow::kKeyPause, TR_NOOP("Pause")},
    {OptionRow::kKeyMute, TR_NOOP("Mute")},
    {OptionRow::kDefaultKeys, TR_NOOP("Default keys")},
    {OptionRow::kPadFish, TR_NOOP("Pad fish")},
    {OptionRow::kPadPause, TR_NOOP("Pad pause")},
    {OptionRow::kDeadZone, TR_NOOP("Stick dead zone")},
    {OptionRow::kGhost, TR_NOOP("Best run's ghost")},
    {OptionRow::kLanguage, TR_NOOP("Language")},
    {OptionRow::kBack, TR_NOOP("Back")},
};

bool isKeyRow(int row) {
    return row >= kFirstKeyRow && row <= kLastKeyRow;
}

Action actionOf(int row) {
    return static_cast<Action>(row - kFirstKeyRow);
}

// The action as the notes name it ("left"), in the player's language.
const char* actionLabel(Action action) {
    return Tr(actionName(action));
}

std::string onOff(bool on) {
    return on ? Tr("on") : Tr("off");
}

std::string buttonText(int button) {
    return button == kPadPauseOnStart ? std::string(Tr("Start"))
                                      : formatText(Tr("button %d"), button + 1);
}

// The languages the row goes through: the system's ("auto"), then each the
// game ships.
std::vector<std::string> languageChoices() {
    std::vector<std::string> choices = {kLanguageSystem};
    for (const lang::ShippedLanguage& language : lang::shippedLanguages()) {
        choices.push_back(language.code);
    }
    return choices;
}

std::string languageStep(const std::string& code, int step) {
    const std::vector<std::string> choices = languageChoices();
    const int count = static_cast<int>(choices.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (choices[static_cast<size_t>(i)] == code) {
            at = i;
        }
    }
    return choices[static_cast<size_t>((at + step + count) % count)];
}

// A language as the row shows it: in its own language, so that a player who
// reads only that one finds it; a code the game does not ship, as written.
std::string languageText(const std::string& code) {
    if (code == kLanguageSystem) {
        return Tr("the system's");
    }
    for (const lang::ShippedLanguage& language : lang::shippedLanguages()) {
        if (code == language.code) {
            return language.name;
        }
    }
    return code;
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
        case OptionRow::kFullScreen:
            options.window.fullScreen = !options.window.fullScreen;
            return;
        case OptionRow::kPauseOnFocusLoss:
            options.window.pauseOnFocusLoss = !options.window.pauseOnFocusLoss;
            return;
        case OptionRow::kGhost:
            options.ghost = !options.ghost;
            return;
        case OptionRow::kLanguage:
            options.language = languageStep(options.language, step);
            return;
        case OptionRow::kDeadZone:
            options.controls.pad.deadZonePercent =
                deadZoneAfter(options.controls.pad.deadZonePercent, step);
            return;
        default:
            if (isKeyRow(menu->focus)) {
                menu->place = step < 0 ? 0 : kKeysPerAction - 1;
            }
            return;
    }
}

OptionsMenuStep select(OptionsMenu* menu) {
    const OptionRow row = static_cast<OptionRow>(menu->focus);
    if (isKeyRow(menu->focus)) {
        menu->waiting = OptionsWait::kKey;
        menu->note = formatText(Tr("Press a key for %s (Escape cancels)"),
                                actionLabel(actionOf(menu->focus)));
    } else if (row == OptionRow::kPadFish || row == OptionRow::kPadPause) {
        menu->waiting = OptionsWait::kPadButton;
        menu->note = Tr("Press a button on the pad (Escape cancels)");
    } else if (row == OptionRow::kDefaultKeys) {
        menu->options.controls.keys = keyMapDefaults();
        menu->note = Tr("The default keys are back");
    } else if (row == OptionRow::kBack) {
        return OptionsMenuStep::kLeave;
    } else {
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
        menu->note = formatText(Tr("%s is now %s"), keyName(key), actionLabel(action));
    }
    // A refused key leaves the wait on: the player tries another.
    if (result.outcome == BindOutcome::kBound || result.outcome == BindOutcome::kTaken) {
        menu->waiting = OptionsWait::kNothing;
    }
}

void takeButton(OptionsMenu* menu, int button) {
    if (button < 0 || button >= kPadButtonsMost) {
        return;
    }
    PadMap& pad = menu->options.controls.pad;
    const bool fish = static_cast<OptionRow>(menu->focus) == OptionRow::kPadFish;
    int& mine = fish ? pad.fishButton : pad.pauseButton;
    int& other = fish ? pad.pauseButton : pad.fishButton;
    menu->note =
        formatText(Tr("%s is now %s"), buttonText(button).c_str(), fish ? Tr("fish") : Tr("pause"));
    if (other == button) {
        // One button does one thing: the other takes this one's old button.
        other = mine;
        if (other == kPadPauseOnStart && !fish) {
            // The fish needs a button of its own number: the first free one.
            other = button == 0 ? 1 : 0;
        }
        menu->note += formatText(Tr(", %s is on %s"), fish ? Tr("pause") : Tr("fish"),
                                 buttonText(other).c_str());
    }
    mine = button;
    menu->waiting = OptionsWait::kNothing;
}
}  // namespace

OptionsMenuStep optionsMenuTake(OptionsMenu* menu, const OptionsInput& input, bool onPage) {
    using Kind = OptionsInput::Kind;
    if (menu->waiting != OptionsWait::kNothing) {
        if (input.kind == Kind::kEscape ||
            (input.kind == Kind::kKey && input.value == ALLEGRO_KEY_ESCAPE)) {
            menu->waiting = OptionsWait::kNothing;
            menu->note = Tr("Nothing changed");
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
            change(menu, input.value < 0 ? -1 : 1);
            break;
        case Kind::kEnter:
            return select(menu);
        case Kind::kEscape:
            return OptionsMenuStep::kLeave;
        case Kind::kPoint:
        case Kind::kClick:
            if (input.value < 0 || input.value > last) {
                break;
            }
            menu->focus = input.value;
            if (input.kind == Kind::kClick) {
                return select(menu);
            }
            break;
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
    std::string label = Tr(kLabels[row].label);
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
        case OptionRow::kLanguage:
            return label + ": " + languageText(options.language);
        case OptionRow::kPadFish:
            return label + ": " + buttonText(options.controls.pad.fishButton);
        case OptionRow::kPadPause:
            return label + ": " + buttonText(options.controls.pad.pauseButton);
        case OptionRow::kDeadZone:
            return label + ": " + std::to_string(options.controls.pad.deadZonePercent) + " %";
        case OptionRow::kDefaultKeys:
        case OptionRow::kBack:
            return label;
        default:
            break;
    }
    std::string keys;
    for (int key : options.controls.keys.keys[row - kFirstKeyRow]) {
        const char* name = keyName(key);
        keys += name == nullptr ? "-" : name;
        keys += ", ";
    }
    keys.resize(keys.size() - 2);
    return label + ": " + keys;
}
