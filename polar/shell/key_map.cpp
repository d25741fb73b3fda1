/*
 * Ties actions to keys and keys to names, and turns those bindings and the pad's settings into
 * lines of the settings file and back. The tables give the defaults and the spelling; a key put in
 * after the defaults goes through keyMapBind, which keeps it in one place at most. Reading starts
 * from the defaults, applies the action lines in the file's order, gives emptied actions their own
 * keys back, and then takes the pad's lines. A bad value never stops the reading: the problems are
 * gathered into one warning.
 */
#include "shell/key_map.h"

#include <allegro5/keycodes.h>

#include <algorithm>
#include <cstring>

#include "lang/translate.h"

namespace {
// Columns: action, its name in the file and on the screen (translated
// there), its keys.
struct ActionRow {
    Action action;
    const char* name;
    // kNoKey marks a place without a default. The first place is filled in each row, so an action
    // put back to its defaults can be reached.
    int keys[kKeysPerAction];
};
// The rows stand in the order of the Action enum, because actionName and controlSettingsRead go
// from a row's position to its action and back. No key may appear twice here: keyMapDefaults
// copies the table unchecked, and restoreUnreachable needs the defaults not to overlap.
constexpr ActionRow kActions[kActionCount] = {
    {Action::kUp, TR_NOOP("up"), {ALLEGRO_KEY_UP, ALLEGRO_KEY_W}},
    {Action::kDown, TR_NOOP("down"), {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_S}},
    {Action::kLeft, TR_NOOP("left"), {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A}},
    {Action::kRight, TR_NOOP("right"), {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D}},
    {Action::kFish, TR_NOOP("fish"), {ALLEGRO_KEY_SPACE, kNoKey}},
    {Action::kPause, TR_NOOP("pause"), {ALLEGRO_KEY_P, ALLEGRO_KEY_PAUSE}},
    {Action::kMute, TR_NOOP("mute"), {ALLEGRO_KEY_M, kNoKey}},
};

// Keys whose roles stay: Escape leaves and cancels a choice, F11 (and
// Alt+Enter) changes the window, - and + set the sound.
constexpr int kReservedKeys[] = {ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_F11,       ALLEGRO_KEY_MINUS,
                                 ALLEGRO_KEY_EQUALS, ALLEGRO_KEY_PAD_MINUS, ALLEGRO_KEY_PAD_PLUS};
// The reserved keys' names for the screen's notes; never written to the file.
struct ReservedName {
    int key;
    const char* name;
};
// None of these keys has a row in kKeyNames, so keyName gives nullptr for them and keyMapBindNote
// finds their words here.
constexpr ReservedName kReservedNames[] = {
    {ALLEGRO_KEY_ESCAPE, "Escape"}, {ALLEGRO_KEY_F11, "F11"},     {ALLEGRO_KEY_MINUS, "-"},
    {ALLEGRO_KEY_EQUALS, "+"},      {ALLEGRO_KEY_PAD_MINUS, "-"}, {ALLEGRO_KEY_PAD_PLUS, "+"},
};
// Keys the browser acts on before the page sees them.
constexpr int kBrowserKeys[] = {ALLEGRO_KEY_F5, ALLEGRO_KEY_F11};

// Columns: key, name. Names are the file's: one word each, no commas.
struct KeyNameRow {
    int key;
    const char* name;
};
// Searched both ways, by keyName and keyFromName, so a key and its name must each stand here once
// for a written file to read back the same. A key without a row cannot be bound. Names are
// compared exactly, case included, and changing one makes settings files that already use it name
// an unknown key.
constexpr KeyNameRow kKeyNames[] = {
    {ALLEGRO_KEY_A, "A"},
    {ALLEGRO_KEY_B, "B"},
    {ALLEGRO_KEY_C, "C"},
    {ALLEGRO_KEY_D, "D"},
    {ALLEGRO_KEY_E, "E"},
    {ALLEGRO_KEY_F, "F"},
    {ALLEGRO_KEY_G, "G"},
    {ALLEGRO_KEY_H, "H"},
    {ALLEGRO_KEY_I, "I"},
    {ALLEGRO_KEY_J, "J"},
    {ALLEGRO_KEY_K, "K"},
    {ALLEGRO_KEY_L, "L"},
    {ALLEGRO_KEY_M, "M"},
    {ALLEGRO_KEY_N, "N"},
    {ALLEGRO_KEY_O, "O"},
    {ALLEGRO_KEY_P, "P"},
    {ALLEGRO_KEY_Q, "Q"},
    {ALLEGRO_KEY_R, "R"},
    {ALLEGRO_KEY_S, "S"},
    {ALLEGRO_KEY_T, "T"},
    {ALLEGRO_KEY_U, "U"},
    {ALLEGRO_KEY_V, "V"},
    {ALLEGRO_KEY_W, "W"},
    {ALLEGRO_KEY_X, "X"},
    {ALLEGRO_KEY_Y, "Y"},
    {ALLEGRO_KEY_Z, "Z"},
    {ALLEGRO_KEY_0, "0"},
    {ALLEGRO_KEY_1, "1"},
    {ALLEGRO_KEY_2, "2"},
    {ALLEGRO_KEY_3, "3"},
    {ALLEGRO_KEY_4, "4"},
    {ALLEGRO_KEY_5, "5"},
    {ALLEGRO_KEY_6, "6"},
    {ALLEGRO_KEY_7, "7"},
    {ALLEGRO_KEY_8, "8"},
    {ALLEGRO_KEY_9, "9"},
    {ALLEGRO_KEY_PAD_0, "Pad0"},
    {ALLEGRO_KEY_PAD_1, "Pad1"},
    {ALLEGRO_KEY_PAD_2, "Pad2"},
    {ALLEGRO_KEY_PAD_3, "Pad3"},
    {ALLEGRO_KEY_PAD_4, "Pad4"},
    {ALLEGRO_KEY_PAD_5, "Pad5"},
    {ALLEGRO_KEY_PAD_6, "Pad6"},
    {ALLEGRO_KEY_PAD_7, "Pad7"},
    {ALLEGRO_KEY_PAD_8, "Pad8"},
    {ALLEGRO_KEY_PAD_9, "Pad9"},
    {ALLEGRO_KEY_PAD_SLASH, "PadSlash"},
    {ALLEGRO_KEY_PAD_ASTERISK, "PadStar"},
    {ALLEGRO_KEY_PAD_DELETE, "PadDelete"},
    {ALLEGRO_KEY_PAD_ENTER, "PadEnter"},
    {ALLEGRO_KEY_F1, "F1"},
    {ALLEGRO_KEY_F2, "F2"},
    {ALLEGRO_KEY_F3, "F3"},
    {ALLEGRO_KEY_F4, "F4"},
    {ALLEGRO_KEY_F5, "F5"},
    {ALLEGRO_KEY_F6, "F6"},
    {ALLEGRO_KEY_F7, "F7"},
    {ALLEGRO_KEY_F8, "F8"},
    {ALLEGRO_KEY_F9, "F9"},
    {ALLEGRO_KEY_F10, "F10"},
    {ALLEGRO_KEY_F12, "F12"},
    {ALLEGRO_KEY_TILDE, "Tilde"},
    {ALLEGRO_KEY_BACKSPACE, "Backspace"},
    {ALLEGRO_KEY_TAB, "Tab"},
    {ALLEGRO_KEY_OPENBRACE, "OpenBracket"},
    {ALLEGRO_KEY_CLOSEBRACE, "CloseBracket"},
    {ALLEGRO_KEY_ENTER, "Enter"},
    {ALLEGRO_KEY_SEMICOLON, "Semicolon"},
    {ALLEGRO_KEY_QUOTE, "Quote"},
    {ALLEGRO_KEY_BACKSLASH, "Backslash"},
    {ALLEGRO_KEY_BACKSLASH2, "LessThan"},
    {ALLEGRO_KEY_COMMA, "Comma"},
    {ALLEGRO_KEY_FULLSTOP, "FullStop"},
    {ALLEGRO_KEY_SLASH, "Slash"},
    {ALLEGRO_KEY_SPACE, "Space"},
    {ALLEGRO_KEY_INSERT, "Insert"},
    {ALLEGRO_KEY_DELETE, "Delete"},
    {ALLEGRO_KEY_HOME, "Home"},
    {ALLEGRO_KEY_END, "End"},
    {ALLEGRO_KEY_PGUP, "PageUp"},
    {ALLEGRO_KEY_PGDN, "PageDown"},
    {ALLEGRO_KEY_LEFT, "Left"},
    {ALLEGRO_KEY_RIGHT, "Right"},
    {ALLEGRO_KEY_UP, "Up"},
    {ALLEGRO_KEY_DOWN, "Down"},
    {ALLEGRO_KEY_PAUSE, "Pause"},
    {ALLEGRO_KEY_LSHIFT, "LeftShift"},
    {ALLEGRO_KEY_RSHIFT, "RightShift"},
    {ALLEGRO_KEY_LCTRL, "LeftCtrl"},
    {ALLEGRO_KEY_RCTRL, "RightCtrl"},
    {ALLEGRO_KEY_ALT, "Alt"},
    {ALLEGRO_KEY_ALTGR, "AltGr"},
};

// Joined with the action's name, as in "key_left".
constexpr const char* kKeyPrefix = "key_";
constexpr const char* kPadFishKey = "pad_fish";
constexpr const char* kPadPauseKey = "pad_pause";
constexpr const char* kDeadZoneKey = "pad_dead_zone";
constexpr const char* kStartName = "start";
// controlSettingsValues writes its own comma between names, so the two must change together.
constexpr char kKeySeparator = ',';
constexpr float kPercent = 100.0f;

// The enum's number is both the row in kActions and the row in KeyMap::keys.
int index(Action action) {
    return static_cast<int>(action);
}

bool contains(const int* begin, const int* end, int key) {
    return std::find(begin, end, key) != end;
}

// A whole number of at most three digits, or -1.
int parseSmallNumber(const std::string& text) {
    constexpr int kMostSmallNumber = 999;
    int number = -1;
    // The number counts only when settingNumber succeeds, so what it leaves behind on failure does
    // not matter.
    return settingNumber(text, kMostSmallNumber, &number) ? number : -1;
}

// The pad's button from the file's count from 1, or -1.
int parseButton(const std::string& text) {
    const int number = parseSmallNumber(text);
    // "1" gives button 0 and "32" gives 31; "0", "33" and text that is no number give -1.
    return number >= 1 && number <= kPadButtonsMost ? number - 1 : -1;
}

// Gives an action with both places empty its default keys back. That can empty another action in
// turn, hence the passes. With "key_left=Space" alone in the file, fish has lost its only key; the
// first pass gives Space back to fish, which empties left, the second gives left its Left and A,
// and the third finds nothing to do.
void restoreUnreachable(KeyMap* map) {
    // Defaults of different actions share no key, so an action given its
    // own keys back is never robbed by the next one: one pass per action at
    // most.
    for (int pass = 0; pass < kActionCount; ++pass) {
        bool restored = false;
        for (const ActionRow& row : kActions) {
            // Points into the map itself, so it sees what earlier rows of the same pass have bound
            // or taken.
            const int* keys = map->keys[index(row.action)];
            if (keys[0] != kNoKey || keys[1] != kNoKey) {
                continue;
            }
            for (int place = 0; place < kKeysPerAction; ++place) {
                if (row.keys[place] != kNoKey) {
                    keyMapBind(map, row.action, place, row.keys[place], false);
                }
            }
            restored = true;
        }
        if (!restored) {
            return;
        }
    }
}

// The first problem stands alone, later ones follow a "; ", so the log gets a single line.
void addProblem(std::string* problems, const std::string& problem) {
    *problems += (problems->empty() ? "" : "; ") + problem;
}
}  // namespace

// Places are compared in order: the same two keys the other way round make a different map.
bool KeyMap::operator==(const KeyMap& other) const {
    for (int action = 0; action < kActionCount; ++action) {
        for (int place = 0; place < kKeysPerAction; ++place) {
            if (keys[action][place] != other.keys[action][place]) {
                return false;
            }
        }
    }
    return true;
}

KeyMap keyMapDefaults() {
    KeyMap map{};
    for (const ActionRow& row : kActions) {
        for (int place = 0; place < kKeysPerAction; ++place) {
            map.keys[index(row.action)][place] = row.keys[place];
        }
    }
    return map;
}

// For callers that do not care which place holds the key.
bool keyMapActionOf(const KeyMap& map, int key, Action* action) {
    int place = 0;
    return keyMapPlaceOf(map, key, action, &place);
}

bool keyMapPlaceOf(const KeyMap& map, int key, Action* action, int* place) {
    // Empty places hold kNoKey too, so without this a lookup of it would match the first empty
    // place and report that action.
    if (key == kNoKey) {
        return false;
    }
    for (const ActionRow& row : kActions) {
        for (int at = 0; at < kKeysPerAction; ++at) {
            if (map.keys[index(row.action)][at] == key) {
                *action = row.action;
                *place = at;
                return true;
            }
        }
    }
    return false;
}

// The refusals come before any change, so a refused bind leaves the map as it was. The browser's
// keys are tested first because F11 is in both lists: on the page the answer is kBrowserKeeps,
// elsewhere kReserved. F5 is refused only on the page.
BindResult keyMapBind(KeyMap* map, Action action, int place, int key, bool onPage) {
    BindResult result{BindOutcome::kBound, action};
    if (onPage && contains(std::begin(kBrowserKeys), std::end(kBrowserKeys), key)) {
        result.outcome = BindOutcome::kBrowserKeeps;
        return result;
    }
    if (contains(std::begin(kReservedKeys), std::end(kReservedKeys), key)) {
        result.outcome = BindOutcome::kReserved;
        return result;
    }
    // A place out of range gets the same answer as a key without a name, before it could index
    // outside the action's row.
    if (keyName(key) == nullptr || place < 0 || place >= kKeysPerAction) {
        result.outcome = BindOutcome::kUnnamed;
        return result;
    }
    // The key is cleared wherever it stands, the action's own places included, before it is
    // written. With left on Left and A, binding A to place 0 empties place 1 and then replaces
    // Left, which leaves A alone.
    for (int other = 0; other < kActionCount; ++other) {
        for (int otherPlace = 0; otherPlace < kKeysPerAction; ++otherPlace) {
            if (map->keys[other][otherPlace] != key) {
                continue;
            }
            map->keys[other][otherPlace] = kNoKey;
            // Moving a key within one action is a plain bind; only a loss by another action is
            // reported. In other outcomes `from` is just the action asked for.
            if (other != index(action)) {
                result.outcome = BindOutcome::kTaken;
                result.from = static_cast<Action>(other);
            }
        }
    }
    // The key that stood in this place before is dropped, and the result does not mention it.
    map->keys[index(action)][place] = key;
    return result;
}

std::string keyMapBindNote(const BindResult& result, Action action, int key) {
    const char* name = keyName(key);
    for (const ReservedName& reserved : kReservedNames) {
        // A match here replaces keyName's nullptr; for other keys the name stays as it was.
        name = reserved.key == key ? reserved.name : name;
    }
    const std::string shown = name != nullptr ? name : Tr("That key");
    switch (result.outcome) {
        case BindOutcome::kTaken:
            // The actions' names are translated here, while the key's name is shown as the file
            // spells it.
            return formatText(Tr("%s is now %s, no longer %s"), shown.c_str(),
                              Tr(actionName(action)), Tr(actionName(result.from)));
        case BindOutcome::kReserved:
            return formatText(Tr("%s keeps its own role"), shown.c_str());
        case BindOutcome::kBrowserKeeps:
            return formatText(Tr("%s belongs to the browser"), shown.c_str());
        case BindOutcome::kUnnamed:
            return Tr("That key cannot be chosen");
        case BindOutcome::kBound:
            break;
    }
    return "";
}

const char* actionName(Action action) {
    return kActions[index(action)].name;
}

const char* keyName(int key) {
    for (const KeyNameRow& row : kKeyNames) {
        if (row.key == key) {
            return row.name;
        }
    }
    return nullptr;
}

int keyFromName(const std::string& name) {
    for (const KeyNameRow& row : kKeyNames) {
        if (name == row.name) {
            return row.key;
        }
    }
    return kNoKey;
}

// One step up from 30 gives 35, and from 90 it stays 90. The bounds are multiples of the step, so
// a value that starts as one remains one, which controlSettingsRead demands when it reads the
// file.
int deadZoneAfter(int percent, int step) {
    const int next = percent + step * kDeadZoneStepPercent;
    return std::max(kDeadZoneLeastPercent, std::min(kDeadZoneMostPercent, next));
}

float deadZoneFraction(const PadMap& pad) {
    return static_cast<float>(pad.deadZonePercent) / kPercent;
}

// Settings without a line keep their defaults, since the result starts from a default
// ControlSettings. The order of the stages matters: all action lines, then the restoring of
// emptied actions, then the pad.
ControlSettingsRead controlSettingsRead(const std::vector<SettingLine>& lines,
                                        const std::string& path) {
    ControlSettingsRead read;
    std::string problems;
    KeyMap& map = read.settings.keys;
    // Which actions have had a line so far, to tell a real clash from a key taken off an action
    // still at its defaults.
    bool named[kActionCount] = {};
    for (const ActionRow& row : kActions) {
        // Filled in kActions' order, so a match's position below is also the action's row.
        read.knownKeys.push_back(kKeyPrefix + std::string(row.name));
    }
    // Lines in the file's order: a key named again later is taken, as the
    // options screen would take it.
    for (const SettingLine& line : lines) {
        const auto known = std::find(read.knownKeys.begin(), read.knownKeys.end(), line.key);
        if (line.key.empty() || known == read.knownKeys.end()) {
            continue;
        }
        const Action action = kActions[known - read.knownKeys.begin()].action;
        int* keys = map.keys[index(action)];
        // A line replaces the action's whole set: "key_left=J" leaves left with J alone, not J
        // beside a default. An empty value leaves no key, and restoreUnreachable then brings the
        // defaults back.
        keys[0] = keys[1] = kNoKey;
        size_t start = 0;
        int place = 0;
        while (start <= line.value.size()) {
            // After the last comma find gives npos, which min turns into the end of the value.
            // "Left,A" is cut at 4 and at 6; start then becomes 7, past the size of 6, and the
            // loop ends.
            const size_t end = std::min(line.value.find(kKeySeparator, start), line.value.size());
            const std::string name = line.value.substr(start, end - start);
            start = end + 1;
            // Doubled or trailing commas are passed over without a problem.
            if (name.empty()) {
                continue;
            }
            const int key = keyFromName(name);
            // A key this line has already bound must be caught before keyMapBind, which would move
            // it out of its first place: "Left,Left" would end with place 0 empty.
            Action holder = action;
            if (key == kNoKey) {
                addProblem(&problems, line.key + " names an unknown key \"" + name + "\"");
            } else if (place >= kKeysPerAction) {
                addProblem(&problems, line.key + " names more than " +
                                          std::to_string(kKeysPerAction) + " keys");
            } else if (keyMapActionOf(map, key, &holder) && holder == action) {
                addProblem(&problems, line.key + " names " + name + " twice");
            } else {
                // onPage is false, so F5 in the file is accepted wherever the game runs; only
                // choosing it on the page is refused.
                const BindResult bound = keyMapBind(&map, action, place, key, false);
                if (bound.outcome == BindOutcome::kBound || bound.outcome == BindOutcome::kTaken) {
                    // The place moves on only after a successful bind, so a name that fails leaves
                    // no gap: in "Foo,J" J lands in place 0.
                    place += 1;
                } else {
                    addProblem(&problems, line.key + " names " + name + ", which keeps its role");
                }
                // Taken from an action the file left at its own keys is what the
                // options screen writes; taken from one the file named is a clash.
                if (bound.outcome == BindOutcome::kTaken && named[index(bound.from)]) {
                    // With "key_left=J" followed by "key_right=J", right keeps J, and left, now
                    // empty, gets its defaults back further down.
                    addProblem(&problems, name + " is named for " + actionName(bound.from) +
                                              " and " + actionName(action) + ", " +
                                              actionName(action) + " keeps it");
                }
            }
        }
        named[index(action)] = true;
    }
    // Each line cleared the keys of the one before it for the same action, so the last one stands;
    // this only reports it. At this point knownKeys holds just the action lines, one for each row.
    for (int action = 0; action < kActionCount; ++action) {
        if (settingLinesCount(lines, read.knownKeys[action]) > 1) {
            addProblem(&problems,
                       read.knownKeys[action] + " is said more than once, the last counts");
        }
    }
    // Waits until all lines are read: an action emptied by one line may get keys from a later one,
    // and restoring it earlier could take keys from actions the file had already set.
    restoreUnreachable(&map);

    PadMap& pad = read.settings.pad;
    if (const std::string* value = settingLinesFind(lines, kPadFishKey)) {
        const int button = parseButton(*value);
        if (button >= 0) {
            // A bad value leaves the default button in place.
            pad.fishButton = button;
        } else {
            addProblem(&problems, std::string(kPadFishKey) + " is not a button from 1 to " +
                                      std::to_string(kPadButtonsMost));
        }
    }
    if (const std::string* value = settingLinesFind(lines, kPadPauseKey)) {
        // parseButton's -1 for a bad value is not the Start button's -1.
        const int button = parseButton(*value);
        if (*value == kStartName) {
            pad.pauseButton = kPadPauseOnStart;
        } else if (button >= 0) {
            pad.pauseButton = button;
        } else {
            addProblem(&problems, std::string(kPadPauseKey) +
                                      " is not start or a button from 1 to " +
                                      std::to_string(kPadButtonsMost));
        }
    }
    if (const std::string* value = settingLinesFind(lines, kDeadZoneKey)) {
        const int percent = parseSmallNumber(*value);
        // Values between steps are refused, not rounded: 35 is taken, while 33 and 95 leave the
        // default. The -1 of an unreadable number fails the lower bound.
        if (percent >= kDeadZoneLeastPercent && percent <= kDeadZoneMostPercent &&
            percent % kDeadZoneStepPercent == 0) {
            pad.deadZonePercent = percent;
        } else {
            addProblem(&problems, std::string(kDeadZoneKey) + " is not " +
                                      std::to_string(kDeadZoneLeastPercent) + " to " +
                                      std::to_string(kDeadZoneMostPercent) + " in steps of " +
                                      std::to_string(kDeadZoneStepPercent));
        }
    }
    // Checked once both lines are read, since either can cause the clash, even against the other's
    // default. Start is -1 and a fish button is never below 0, so going back to Start always parts
    // them.
    if (pad.pauseButton == pad.fishButton) {
        addProblem(&problems,
                   "the pad's fish and pause are one button, the pause goes back to start");
        pad.pauseButton = kPadPauseOnStart;
    }
    // Added only now, because the loops above need knownKeys to match kActions row for row.
    read.knownKeys.push_back(kPadFishKey);
    read.knownKeys.push_back(kPadPauseKey);
    read.knownKeys.push_back(kDeadZoneKey);
    if (!problems.empty()) {
        read.warnings.push_back(path + ": " + problems);
    }
    return read;
}

// The reverse of controlSettingsRead: each setting gets a line, defaults included, with the pad's
// buttons counted from 1 again.
SettingValues controlSettingsValues(const ControlSettings& settings) {
    SettingValues values;
    for (const ActionRow& row : kActions) {
        std::string names;
        for (int key : settings.keys.keys[index(row.action)]) {
            const char* name = keyName(key);
            // Empty places have no name and are left out, so a key held only in place 1 comes back
            // in place 0 when the file is read.
            if (name != nullptr) {
                names += (names.empty() ? "" : ",") + std::string(name);
            }
        }
        values.emplace_back(kKeyPrefix + std::string(row.name), names);
    }
    const PadMap& pad = settings.pad;
    values.emplace_back(kPadFishKey, std::to_string(pad.fishButton + 1));
    // Start needs its word: -1 + 1 would be written as "0", which parseButton refuses.
    values.emplace_back(kPadPauseKey, pad.pauseButton == kPadPauseOnStart
                                          ? std::string(kStartName)
                                          : std::to_string(pad.pauseButton + 1));
    values.emplace_back(kDeadZoneKey, std::to_string(pad.deadZonePercent));
    return values;
}
