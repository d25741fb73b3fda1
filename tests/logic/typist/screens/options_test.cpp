// The options screen's rules: the keys and the mouse choose and select rows,
// full screen and the sound's settings change, a list is chosen, the lists
// scroll to keep the focus shown, and a long label is cut to its width.
#include "screens/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Makes numbered lists of ten words each, so a test can tell them apart by their index. The last
// field is false, which gives a label without "about".
std::vector<WordList> Lists(int count) {
    std::vector<WordList> lists;
    for (int i = 0; i < count; ++i) {
        lists.push_back({"list" + std::to_string(i), "/dict/list" + std::to_string(i), 10, false});
    }
    return lists;
}

// The middle of a row as drawn while the lists are not scrolled.
Vector2 MiddleOf(int row, int lists) {
    // Starts with the place of a list row and is replaced below for the other two kinds. Adding
    // half a row gives the middle, well away from the edges shared with the neighbouring rows. For
    // the first list, row - kOptionsSettingRows is 0, so y is half a row below kOptionsListY.
    float y =
        kOptionsListY + (static_cast<float>(row - kOptionsSettingRows) + 0.5f) * kOptionsRowHeight;
    if (row < kOptionsSettingRows) {
        y = kOptionsFirstRowY + (static_cast<float>(row) + 0.5f) * kOptionsRowHeight;
    } else if (row == Options_ListRow(lists)) {
        // Back has the row number just after the last list but is drawn at a fixed place of its
        // own, so it must not get the place of a list.
        y = kOptionsBackY + kOptionsRowHeight / 2.0f;
    }
    return {kOptionsRowX + kOptionsRowWidth / 2.0f, y};
}

TEST(OptionsScreen, KeysChooseAndSelect) {
    OptionsScreen screen = Options_Make(false, Lists(3), 0);
    OptionsInput key;
    key.right = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kStay);
    EXPECT_TRUE(screen.fullScreen) << "Right switches full screen on its row";
    key = OptionsInput{};
    key.down = true;
    // The focus starts at row 0. As many steps as there are setting rows lead to the first list,
    // and two more lead to the third, which has index 2.
    for (int i = 0; i < kOptionsSettingRows + 2; ++i) {
        Options_Step(&screen, key);
    }
    EXPECT_EQ(screen.focus, Options_ListRow(2));
    key = OptionsInput{};
    key.enter = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kStay);
    EXPECT_EQ(screen.chosen, 2);
    key = OptionsInput{};
    key.down = true;
    // The first step goes from the last list to Back. The second has nowhere to go, and the focus
    // does not wrap round to the top.
    Options_Step(&screen, key);
    Options_Step(&screen, key);
    EXPECT_EQ(screen.focus, Options_BackRow(screen)) << "the focus stops at Back";
    key = OptionsInput{};
    key.enter = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kLeave);
    EXPECT_EQ(screen.chosen, 2);
    key = OptionsInput{};
    key.escape = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kLeave);
}

TEST(OptionsScreen, TheMousePointsAndClicks) {
    constexpr int kLists = 3;
    struct Row {
        int row;
        bool fullScreen;
        int chosen;
        OptionsStep step;
    };
    // The last row is Back: its number is that of a list one past the three, and a click on it
    // leaves with the chosen list unchanged.
    const Row rows[] = {
        {kOptionsRowFullScreen, true, 0, OptionsStep::kStay},
        {Options_ListRow(1), false, 1, OptionsStep::kStay},
        {Options_ListRow(2), false, 2, OptionsStep::kStay},
        {Options_ListRow(kLists), false, 0, OptionsStep::kLeave},
    };
    for (const Row& row : rows) {
        OptionsScreen screen = Options_Make(false, Lists(kLists), 0);
        OptionsInput point;
        point.mouse = MiddleOf(row.row, kLists);
        point.mouseMoved = true;
        EXPECT_EQ(Options_Step(&screen, point), OptionsStep::kStay);
        EXPECT_EQ(screen.focus, row.row) << "pointing chooses";
        // The click comes without a movement, so it has to select the row by itself, from the
        // pointer's place.
        point.mouseMoved = false;
        point.click = true;
        EXPECT_EQ(Options_Step(&screen, point), row.step) << row.row;
        EXPECT_EQ(screen.fullScreen, row.fullScreen) << row.row;
        EXPECT_EQ(screen.chosen, row.chosen) << row.row;
    }
    OptionsScreen screen = Options_Make(false, Lists(kLists), 0);
    OptionsInput wheel;
    // Row 0 is full screen, so one turn of the wheel over it switches it on, without a click.
    wheel.mouse = MiddleOf(0, kLists);
    wheel.wheel = 1;
    Options_Step(&screen, wheel);
    EXPECT_TRUE(screen.fullScreen) << "the wheel changes a value";
    OptionsInput nowhere;
    nowhere.mouse = {5, 5};
    nowhere.click = true;
    EXPECT_EQ(Options_Step(&screen, nowhere), OptionsStep::kStay);
    EXPECT_TRUE(screen.fullScreen) << "a click beside the rows does nothing";
    // The place is worked out as if there were six lists, so row number three past the settings
    // gets the fourth list slot instead of Back's place. The screen has only three lists, and that
    // slot is empty.
    EXPECT_EQ(Options_RowAt(screen, MiddleOf(Options_ListRow(kLists), kLists + 3)), -1)
        << "no row where no list is shown";
}

TEST(OptionsScreen, TheSoundRowsAskForTheMenusSoundKeys) {
    struct Row {
        const char* what;
        int row;
        OptionsInput input;
        std::vector<SoundKey> keys;
    };
    OptionsInput enter;
    enter.enter = true;
    OptionsInput left;
    left.left = true;
    OptionsInput right;
    right.right = true;
    // The screen does not change the sound itself: it collects the keys to be pressed in
    // soundKeys. The key for Key sounds only goes forward through three choices, so going back by
    // one is asked for as two presses.
    const Row rows[] = {
        {"Enter on Sound mutes", kOptionsRowSound, enter, {SoundKey::kMute}},
        {"Right on Volume is louder", kOptionsRowVolume, right, {SoundKey::kLouder}},
        {"Left on Volume is quieter", kOptionsRowVolume, left, {SoundKey::kQuieter}},
        {"Enter on Music switches it", kOptionsRowMusic, enter, {SoundKey::kMusic}},
        {"Right on Key sounds is the next", kOptionsRowKeySounds, right, {SoundKey::kKeySounds}},
        {"Left on Key sounds goes back",
         kOptionsRowKeySounds,
         left,
         {SoundKey::kKeySounds, SoundKey::kKeySounds}},
    };
    for (const Row& row : rows) {
        OptionsScreen screen = Options_Make(false, Lists(1), 0);
        // The focus is set directly, so that no steps on the way to the row can add keys of their
        // own.
        screen.focus = row.row;
        EXPECT_EQ(Options_Step(&screen, row.input), OptionsStep::kStay) << row.what;
        EXPECT_EQ(screen.soundKeys, row.keys) << row.what;
        EXPECT_FALSE(screen.fullScreen) << row.what;
    }
    // The screen's copy follows at once: Key sounds back from All is None.
    OptionsScreen screen = Options_Make(false, Lists(1), 0);
    screen.focus = kOptionsRowKeySounds;
    // Two steps forward from All pass errors only and end at None, the same as one step back.
    Options_Step(&screen, left);
    EXPECT_EQ(screen.sound.keySounds, KeySounds::kNone);
    // The mouse: a click left of the value's middle is quieter, right of it
    // louder, and the wheel away from the player louder.
    screen = Options_Make(false, Lists(1), 0);
    OptionsInput click;
    click.mouse = MiddleOf(kOptionsRowVolume, 1);
    click.mouse.x = kOptionsValueMiddle - 10.0f;
    click.click = true;
    Options_Step(&screen, click);
    click.mouse.x = kOptionsValueMiddle + 10.0f;
    Options_Step(&screen, click);
    OptionsInput wheel;
    wheel.mouse = click.mouse;
    wheel.wheel = 1;
    Options_Step(&screen, wheel);
    // soundKeys is added to by each step and not cleared by the next, so all three actions are
    // here in the order they were made.
    EXPECT_EQ(screen.soundKeys,
              (std::vector<SoundKey>{SoundKey::kQuieter, SoundKey::kLouder, SoundKey::kLouder}));
    EXPECT_EQ(screen.focus, kOptionsRowVolume) << "a click chooses the row too";
}

TEST(OptionsScreen, APageCannotSwitchFullScreen) {
    OptionsScreen screen = Options_Make(false, Lists(1), 0);
    // Set after the screen is made, since Options_Make takes no argument for it. Keys and mouse
    // are both tried below, because either could switch the row.
    screen.canSwitchFullScreen = false;
    OptionsInput input;
    input.enter = true;
    input.right = true;
    Options_Step(&screen, input);
    OptionsInput click;
    click.mouse = MiddleOf(kOptionsRowFullScreen, 1);
    click.click = true;
    Options_Step(&screen, click);
    EXPECT_FALSE(screen.fullScreen) << "the browser keeps F11 for itself";
}

TEST(OptionsScreen, ManyListsScrollToKeepTheFocusShown) {
    constexpr int kLists = kOptionsListRowsShown + 6;
    // With six more lists than fit and the last one chosen, the screen has to open scrolled by
    // six, the furthest it can go.
    OptionsScreen screen = Options_Make(false, Lists(kLists), kLists - 1);
    EXPECT_EQ(screen.scroll, kLists - kOptionsListRowsShown) << "the chosen list is in view";
    screen = Options_Make(false, Lists(kLists), 0);
    OptionsInput down;
    down.down = true;
    // From row 0 this many steps end exactly on the last list, one short of Back.
    for (int i = 0; i < kOptionsSettingRows + kLists - 1; ++i) {
        Options_Step(&screen, down);
        // Negative while the focus is still on a setting row, where there is no list to keep in
        // view.
        const int list = screen.focus - kOptionsSettingRows;
        if (list < 0) {
            continue;
        }
        EXPECT_GE(list, screen.scroll);
        EXPECT_LT(list, screen.scroll + kOptionsListRowsShown);
    }
    EXPECT_EQ(screen.scroll, kLists - kOptionsListRowsShown);
    OptionsInput wheel;
    wheel.mouse = {kOptionsRowX + 10.0f, kOptionsListY + 10.0f};
    wheel.wheel = 1;
    // Six turns are enough to reach the top; the others show that the scroll stops at 0 and does
    // not go negative.
    for (int i = 0; i < kLists; ++i) {
        Options_Step(&screen, wheel);
    }
    EXPECT_EQ(screen.scroll, 0) << "the wheel scrolls to the top and no further";
    EXPECT_EQ(Options_RowAt(screen, wheel.mouse), Options_ListRow(0));
    OptionsInput click;
    click.mouse = wheel.mouse;
    click.click = true;
    Options_Step(&screen, click);
    EXPECT_EQ(screen.chosen, 0) << "a click selects the row shown under the pointer";
}

// Counts bytes, not characters, so the two bytes of "\xc3\xa9" are 20 wide. The expected cuts
// below are worked out with that.
int TenPerCharacter(const char* text, int) {
    return static_cast<int>(std::strlen(text)) * 10;
}

TEST(OptionsScreen, ALongLabelIsCutToItsWidth) {
    EXPECT_EQ(Options_Fit("short", 100, TenPerCharacter), "short");
    EXPECT_EQ(Options_Fit("exactly ten", 110, TenPerCharacter), "exactly ten");
    // Seven characters and the three dots would fit in 100, but the seventh is a space. It is
    // dropped before the dots, which leaves a label 90 wide.
    EXPECT_EQ(Options_Fit("a much longer name", 100, TenPerCharacter), "a much...");
    EXPECT_EQ(Options_Fit("abc", 20, TenPerCharacter), "...") << "nothing fits but the cut";
    // "\xc3\xa9" is one character: the cut never splits it.
    EXPECT_EQ(Options_Fit("cafe\xc3\xa9 au lait", 80, TenPerCharacter), "cafe...");
    // With the whole character and the dots the label is nine bytes, exactly 90. At 80 there would
    // be room for only one of its two bytes, so the cut above goes back to "cafe".
    EXPECT_EQ(Options_Fit("cafe\xc3\xa9 au lait", 90, TenPerCharacter), "cafe\xc3\xa9...");
}

TEST(OptionsScreen, AListsSizeIsNeverCut) {
    // The name alone would be 2550 wide, so it has to be cut. The count is larger than 32 bits can
    // hold and has to come through whole, and the true at the end marks it as an estimate, shown
    // as "about".
    const WordList longest{std::string(255, 'w'), "/dict/w", 9999999999LL, true};
    const std::string label = Options_ListLabel(longest, TenPerCharacter);
    const std::string size = " (about 9,999,999,999 words)";
    // An ASSERT, because the subtraction below is unsigned: with a shorter label it would wrap
    // round and substr would throw.
    ASSERT_GT(label.size(), size.size());
    EXPECT_EQ(label.substr(label.size() - size.size()), size);
    EXPECT_LE(TenPerCharacter(label.c_str(), 0), kOptionsLabelWidth);
    EXPECT_EQ(label.substr(0, 3), "www");
    const WordList small{"french", "/dict/french", 1, false};
    // A count of one takes the singular, and a count that is no estimate has no "about".
    EXPECT_EQ(Options_ListLabel(small, TenPerCharacter), "french (1 word)");
}

// This and NeverAList answer in place of the check for a usable list, so the rows below do not
// depend on which dictionaries are installed.
bool AlwaysAList(const std::string&) {
    return true;
}
bool NeverAList(const std::string&) {
    return false;
}

TEST(OptionsScreen, TheWordsFileAGameLoads) {
    struct Row {
        const char* saved;
        bool wordsGiven;
        bool (*isList)(const std::string&);
        const char* file;
    };
    // The saved list is used only if there is one, --words was not given and the check still
    // accepts the file. If one of these fails, the result is the second argument, "words".
    const Row rows[] = {
        {"", false, AlwaysAList, "words"},
        {"/usr/share/dict/ngerman", false, AlwaysAList, "/usr/share/dict/ngerman"},
        {"/usr/share/dict/ngerman", true, AlwaysAList, "words"},  // --words still overrides
        {"/usr/share/dict/ngerman", false, NeverAList, "words"},  // the package was removed
    };
    for (const Row& row : rows) {
        SavedOptions saved;
        saved.wordList = row.saved;
        EXPECT_EQ(Options_WordsFile(saved, "words", row.wordsGiven, row.isList), row.file)
            << row.saved << (row.wordsGiven ? " with --words" : "");
    }
}
}  // namespace
