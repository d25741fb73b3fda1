// The key map: today's keys as the defaults, a rebind that takes its key
// from another action and says so, the keys that cannot be chosen, and
// settings.txt's key lines read back, with a table of damaged files.
#include "shell/key_map.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Checks the table that turns key codes into actions, and the text lines that keep it together
// with the pad's settings. The map tests start from keyMapDefaults, change it through keyMapBind,
// and read the result both by lookup and straight from the keys array, so the two views have to
// agree. The settings tests give a string to readText and compare the keys, the pad and the
// warnings that come back. Each test works on local values, so neither the tests nor the rows of a
// table depend on each other's order.
const char* kPath = "settings.txt";

// Starts from kMute so that a failed lookup still returns a defined value. The failure is recorded
// by the EXPECT_TRUE, which does not stop the test, so even a caller that expects kMute sees a
// missing key reported.
Action holder(const KeyMap& map, int key) {
    Action action = Action::kMute;
    EXPECT_TRUE(keyMapActionOf(map, key, &action)) << keyName(key);
    return action;
}

// Only the return value matters here. The action is left unset because a lookup that fails need
// not write it.
bool does(const KeyMap& map, int key) {
    Action action;
    return keyMapActionOf(map, key, &action);
}

// Parses and reads in one step without touching the disk. kPath is only handed on, and comes back
// as the start of each warning.
ControlSettingsRead readText(const std::string& text) {
    return controlSettingsRead(settingLinesParse(text), kPath);
}

TEST(KeyMap, DefaultsAreTodaysKeys) {
    const KeyMap map = keyMapDefaults();
    struct Row {
        int key;
        Action action;
    };
    const Row rows[] = {
        {ALLEGRO_KEY_UP, Action::kUp},       {ALLEGRO_KEY_W, Action::kUp},
        {ALLEGRO_KEY_DOWN, Action::kDown},   {ALLEGRO_KEY_S, Action::kDown},
        {ALLEGRO_KEY_LEFT, Action::kLeft},   {ALLEGRO_KEY_A, Action::kLeft},
        {ALLEGRO_KEY_RIGHT, Action::kRight}, {ALLEGRO_KEY_D, Action::kRight},
        {ALLEGRO_KEY_SPACE, Action::kFish},  {ALLEGRO_KEY_P, Action::kPause},
        {ALLEGRO_KEY_PAUSE, Action::kPause}, {ALLEGRO_KEY_M, Action::kMute},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(holder(map, row.key), row.action) << keyName(row.key);
    }
    EXPECT_FALSE(does(map, ALLEGRO_KEY_J));
    // An empty place holds kNoKey, and mute has one by default. A lookup that merely compared
    // codes would find kNoKey there and answer mute.
    EXPECT_FALSE(does(map, kNoKey)) << "an empty place is no key";
    // Both start at values the first lookup must not give, so a lookup that returned true without
    // writing its results would fail. The second lookup likewise expects place 0 where the first
    // one left 1.
    Action action = Action::kMute;
    int place = -1;
    ASSERT_TRUE(keyMapPlaceOf(map, ALLEGRO_KEY_A, &action, &place));
    EXPECT_EQ(action, Action::kLeft);
    EXPECT_EQ(place, 1) << "the letters are the second source, as in the controls";
    ASSERT_TRUE(keyMapPlaceOf(map, ALLEGRO_KEY_LEFT, &action, &place));
    EXPECT_EQ(place, 0);
    EXPECT_TRUE(does(map, ALLEGRO_KEY_M));
}

TEST(KeyMap, RebindReplacesThePlaceAndTakesAClashFromTheOtherAction) {
    struct Row {
        Action action;
        int place;
        int key;
        BindOutcome outcome;
        Action from;  // kTaken only
        int freed;    // the key the place held, which now does nothing
        const char* note;
    };
    // In the second row left holds the arrow and A, and Space goes to place 1: A is freed, fish
    // loses Space, and the outcome is kTaken from fish. In the third row mute's place 1 is empty,
    // so W frees nothing, though up loses it.
    const Row rows[] = {
        {Action::kLeft, 0, ALLEGRO_KEY_J, BindOutcome::kBound, Action::kLeft, ALLEGRO_KEY_LEFT, ""},
        {Action::kLeft, 1, ALLEGRO_KEY_SPACE, BindOutcome::kTaken, Action::kFish, ALLEGRO_KEY_A,
         "Space is now left, no longer fish"},
        {Action::kMute, 1, ALLEGRO_KEY_W, BindOutcome::kTaken, Action::kUp, kNoKey,
         "W is now mute, no longer up"},
    };
    for (const Row& row : rows) {
        // A fresh map for each row, as a key taken in one row would otherwise be missing from its
        // action in the next.
        KeyMap map = keyMapDefaults();
        const BindResult result = keyMapBind(&map, row.action, row.place, row.key, false);
        EXPECT_EQ(result.outcome, row.outcome) << keyName(row.key);
        // For a plain bind no action lost a key, so the row's from is a filler and is not
        // compared.
        if (row.outcome == BindOutcome::kTaken) {
            EXPECT_EQ(result.from, row.from);
        }
        EXPECT_EQ(holder(map, row.key), row.action);
        EXPECT_EQ(map.keys[static_cast<int>(row.action)][row.place], row.key);
        if (row.freed != kNoKey) {
            EXPECT_FALSE(does(map, row.freed)) << keyName(row.freed) << " was replaced";
        }
        EXPECT_EQ(keyMapBindNote(result, row.action, row.key), row.note);
        // Every key is one action's at most.
        for (int action = 0; action < kActionCount; ++action) {
            for (int place = 0; place < kKeysPerAction; ++place) {
                const int key = map.keys[action][place];
                // Empty places are skipped: several may exist at once, and looking up kNoKey finds
                // nothing.
                if (key != kNoKey) {
                    // A lookup can name only one action, so a key left behind under a second
                    // action would fail here when the loop reaches that place.
                    EXPECT_EQ(static_cast<int>(holder(map, key)), action) << keyName(key);
                }
            }
        }
    }
}

TEST(KeyMap, AKeyMovedWithinItsActionLeavesNoCopy) {
    KeyMap map = keyMapDefaults();
    // A is already in left's place 1. Moving it to place 0 overwrites the arrow and has to clear
    // place 1, so the pair goes from arrow and A to A and nothing, not to A twice.
    const BindResult result = keyMapBind(&map, Action::kLeft, 0, ALLEGRO_KEY_A, false);
    EXPECT_EQ(result.outcome, BindOutcome::kBound) << "no other action lost it";
    EXPECT_EQ(map.keys[static_cast<int>(Action::kLeft)][0], ALLEGRO_KEY_A);
    EXPECT_EQ(map.keys[static_cast<int>(Action::kLeft)][1], kNoKey);
}

TEST(KeyMap, KeysThatKeepTheirRolesCannotBeChosen) {
    struct Row {
        int key;
        bool onPage;
        BindOutcome outcome;
    };
    // F11 is refused either way, but on the page the answer is kBrowserKeeps, so the browser's
    // claim is looked at before the game's own. F5 is refused on the page only.
    const Row rows[] = {
        {ALLEGRO_KEY_ESCAPE, false, BindOutcome::kReserved},
        {ALLEGRO_KEY_F11, false, BindOutcome::kReserved},
        {ALLEGRO_KEY_MINUS, false, BindOutcome::kReserved},
        {ALLEGRO_KEY_PAD_PLUS, false, BindOutcome::kReserved},
        {ALLEGRO_KEY_F5, true, BindOutcome::kBrowserKeeps},
        {ALLEGRO_KEY_F11, true, BindOutcome::kBrowserKeeps},
        {ALLEGRO_KEY_F5, false, BindOutcome::kBound},
        {ALLEGRO_KEY_UNKNOWN, false, BindOutcome::kUnnamed},
    };
    for (const Row& row : rows) {
        KeyMap map = keyMapDefaults();
        const BindResult result = keyMapBind(&map, Action::kFish, 0, row.key, row.onPage);
        // The key is printed as a number because keyName may return nullptr for a code without a
        // name.
        EXPECT_EQ(result.outcome, row.outcome) << row.key << (row.onPage ? " on the page" : "");
        if (row.outcome != BindOutcome::kBound) {
            // The whole map is compared, so a bind that emptied the place or took the key from its
            // holder before refusing would show.
            EXPECT_EQ(map, keyMapDefaults()) << "a refused key changes nothing";
        }
        if (row.outcome == BindOutcome::kReserved) {
            EXPECT_EQ(keyMapBindNote(result, Action::kFish, row.key).find("That key"),
                      std::string::npos)
                << "the note names the key";
        }
    }
}

TEST(KeyMap, DefaultKeysRestoreARebindMap) {
    ControlSettings settings;
    keyMapBind(&settings.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    // This takes Space from fish and drops P from pause, so the restore has to give a key back to
    // an action that lost it, not just undo a replaced place.
    keyMapBind(&settings.keys, Action::kPause, 0, ALLEGRO_KEY_SPACE, false);
    // If the binds had changed nothing, the checks after the restore would prove nothing.
    ASSERT_FALSE(settings.keys == keyMapDefaults());
    settings.keys = keyMapDefaults();
    EXPECT_EQ(holder(settings.keys, ALLEGRO_KEY_SPACE), Action::kFish);
    EXPECT_FALSE(does(settings.keys, ALLEGRO_KEY_J));
}

TEST(KeyMap, EveryNameReadsBackAsItsKey) {
    // Allegro's key codes begin at 1 and ALLEGRO_KEY_MAX is one past the last. Codes without a
    // name are passed over.
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
        const char* name = keyName(key);
        if (name != nullptr) {
            EXPECT_EQ(keyFromName(name), key) << name;
            // Names are stored in lines such as key_left=J,A, where the equals sign ends the
            // setting's name and the comma parts the keys. A key name holding either could not be
            // read back.
            EXPECT_EQ(std::string(name).find_first_of(",= "), std::string::npos) << name;
        }
    }
    EXPECT_EQ(keyFromName("Banana"), kNoKey);
    EXPECT_EQ(keyFromName("left"), kNoKey) << "names are written as the game writes them";
}

TEST(ControlSettings, WrittenAndReadBack) {
    ControlSettings settings;
    keyMapBind(&settings.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    keyMapBind(&settings.keys, Action::kFish, 1, ALLEGRO_KEY_LCTRL, false);
    // Buttons count from 0 in memory and from 1 in the file: 2 is written as 3, and 9 as 10.
    settings.pad.fishButton = 2;
    settings.pad.pauseButton = 9;
    settings.pad.deadZonePercent = 45;
    const SettingValues values = controlSettingsValues(settings);
    // Settings still at their defaults are written too. An empty place leaves no trace, so mute is
    // just M with no comma after it.
    const SettingValues expected = {
        {"key_up", "Up,W"},
        {"key_down", "Down,S"},
        {"key_left", "J,A"},
        {"key_right", "Right,D"},
        {"key_fish", "Space,LeftCtrl"},
        {"key_pause", "P,Pause"},
        {"key_mute", "M"},
        {"pad_fish", "3"},
        {"pad_pause", "10"},
        {"pad_dead_zone", "45"},
    };
    EXPECT_EQ(values, expected);
    std::string text;
    for (const auto& entry : values) {
        text += entry.first + "=" + entry.second + "\n";
    }
    const ControlSettingsRead read = readText(text);
    EXPECT_EQ(read.settings.keys, settings.keys);
    EXPECT_EQ(read.settings.pad, settings.pad);
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // warning, so index 0 exists.
    EXPECT_TRUE(read.warnings.empty()) << read.warnings[0];
    EXPECT_EQ(readText("").settings.keys, keyMapDefaults()) << "no lines: the defaults";
}

TEST(ControlSettings, ADamagedFileIsReadSensiblyWithOneWarning) {
    struct Row {
        const char* text;
        int key;           // after reading, this key ...
        int action;        // ... belongs to this action (-1: to none)
        const char* says;  // in the one warning; "" for none
    };
    // The table keeps actions as plain ints so that -1 can stand for no action.
    const int left = static_cast<int>(Action::kLeft);
    const int fish = static_cast<int>(Action::kFish);
    // A row looks up one key, so some texts come twice. With J named for left and then for fish,
    // fish gets J; left is then without a key and falls back to its own arrow, which the second of
    // those rows looks up.
    const Row rows[] = {
        // A name this game does not know leaves that place empty.
        {"key_left=Banana,J\n", ALLEGRO_KEY_J, left, "key_left names an unknown key \"Banana\""},
        {"key_left=Banana,J\n", ALLEGRO_KEY_LEFT, -1, "unknown key"},
        // Only unknown names: the action would be out of reach, so it keeps its own.
        {"key_left=Banana\n", ALLEGRO_KEY_LEFT, left, "unknown key \"Banana\""},
        {"key_left=\n", ALLEGRO_KEY_A, left, ""},
        // One key twice on a line counts once.
        {"key_left=J,J\n", ALLEGRO_KEY_J, left, "key_left names J twice"},
        // One key for two actions: the later line has it.
        {"key_left=J\nkey_fish=J\n", ALLEGRO_KEY_J, fish, "J is named for left and fish"},
        {"key_left=J\nkey_fish=J\n", ALLEGRO_KEY_LEFT, left, "J is named"},
        // Taken from an action the file does not name: what the screen writes.
        {"key_fish=A\n", ALLEGRO_KEY_A, fish, ""},
        {"key_fish=A\n", ALLEGRO_KEY_LEFT, left, ""},
        // A key that keeps its role is not taken.
        {"key_fish=Escape\n", ALLEGRO_KEY_SPACE, fish, "unknown key \"Escape\""},
        {"key_left=J\nkey_left=K\n", ALLEGRO_KEY_K, left, "key_left is said more than once"},
        {"key_left=J\nkey_left=K\n", ALLEGRO_KEY_J, -1, "the last counts"},
        {"key_left=J,K,L\n", ALLEGRO_KEY_L, -1, "key_left names more than 2 keys"},
    };
    for (const Row& row : rows) {
        const ControlSettingsRead read = readText(row.text);
        Action action;
        const bool bound = keyMapActionOf(read.settings.keys, row.key, &action);
        // The action is read only when the lookup succeeded, as it is unset otherwise.
        EXPECT_EQ(bound ? static_cast<int>(action) : -1, row.action)
            << row.text << " " << keyName(row.key);
        if (row.says[0] == '\0') {
            EXPECT_TRUE(read.warnings.empty()) << row.text << read.warnings[0];
        } else {
            // This must be an ASSERT, since the next checks index the first warning. A failure
            // ends the whole test, so later rows are not run.
            ASSERT_EQ(read.warnings.size(), 1u) << row.text;
            // With 0 as its second argument rfind tries only the very start of the string, which
            // makes this a test for a prefix.
            EXPECT_EQ(read.warnings[0].rfind(std::string(kPath) + ": ", 0), 0u);
            EXPECT_NE(read.warnings[0].find(row.says), std::string::npos)
                << row.text << read.warnings[0];
        }
    }
    // Several problems still make one line.
    EXPECT_EQ(readText("key_up=Banana\nkey_down=X,X\npad_fish=0\n").warnings.size(), 1u);
}

TEST(ControlSettings, PadSettingsAreBounded) {
    struct Row {
        const char* text;
        PadMap pad;
        bool warns;
    };
    // Buttons 1 to 32 are accepted and stored one lower, so 32 becomes 31 while 0 and 33 are
    // refused. The twenty nines do not fit in 64 bits and must be refused, not wrapped round. A
    // dead zone of 33 lies between two steps of 5. When both actions name button 2, fish keeps it
    // and pause falls back to Start.
    const Row rows[] = {
        {"pad_fish=1\npad_pause=start\npad_dead_zone=30\n", PadMap{}, false},
        {"pad_fish=32\npad_pause=1\n", PadMap{31, 0, kDeadZoneDefaultPercent}, false},
        {"pad_fish=0\n", PadMap{}, true},
        {"pad_fish=33\n", PadMap{}, true},
        {"pad_fish=-1\n", PadMap{}, true},
        {"pad_pause=Start\n", PadMap{}, true},
        {"pad_pause=99999999999999999999\n", PadMap{}, true},
        {"pad_dead_zone=5\n", PadMap{}, true},
        {"pad_dead_zone=95\n", PadMap{}, true},
        {"pad_dead_zone=33\n", PadMap{}, true},
        {"pad_dead_zone=90\n", PadMap{0, kPadPauseOnStart, 90}, false},
        // One button cannot both hold out the fish and pause.
        {"pad_fish=2\npad_pause=2\n", PadMap{1, kPadPauseOnStart, kDeadZoneDefaultPercent}, true},
    };
    for (const Row& row : rows) {
        const ControlSettingsRead read = readText(row.text);
        EXPECT_EQ(read.settings.pad, row.pad) << row.text;
        EXPECT_EQ(read.warnings.size(), row.warns ? 1u : 0u) << row.text;
    }
    // The second argument is a number of steps, not of percent: one step up from 30 gives 35. At
    // either end a further step stays on the limit.
    EXPECT_EQ(deadZoneAfter(kDeadZoneMostPercent, 1), kDeadZoneMostPercent);
    EXPECT_EQ(deadZoneAfter(kDeadZoneLeastPercent, -1), kDeadZoneLeastPercent);
    EXPECT_EQ(deadZoneAfter(30, 1), 35);
    EXPECT_FLOAT_EQ(deadZoneFraction(PadMap{}), 0.3f);
}
}  // namespace
