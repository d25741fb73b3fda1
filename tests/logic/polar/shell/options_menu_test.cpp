// The options screen's rules: rows moved over and changed, a key chosen by
// pressing it (Escape cancels, a reserved key waits for another, a clash is
// said), the default keys, pad buttons that never share, and each row's text.
#include "shell/options_menu.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Kind = OptionsInput::Kind;

// Drives the options screen without a display, one input at a time. Each test makes a default
// OptionsMenu and sends inputs through take; the menu itself keeps what lasts between them, namely
// the row in focus, what it is waiting for, the note and the options as changed so far. While it
// waits for a key or a pad button, a press is the choice being made and not a move over the rows.
// Rows are passed as plain numbers, and kOptionRowCount serves as a row that does not exist.
OptionsMenuStep take(OptionsMenu* menu, Kind kind, int value = 0, bool onPage = false) {
    return optionsMenuTake(menu, OptionsInput{kind, value}, onPage);
}

// A scoped enum does not turn into an int by itself, while the focus, the input's value and
// optionsMenuRowText all work with ints.
int row(OptionRow r) {
    return static_cast<int>(r);
}

TEST(OptionsMenu, RowsAreMovedOverAndChanged) {
    OptionsMenu menu;
    take(&menu, Kind::kLeft);
    take(&menu, Kind::kLeft);
    EXPECT_EQ(menu.options.volumes.musicPercent, 80);
    EXPECT_EQ(menu.options.volumes.effectsPercent, 100) << "the music alone";
    take(&menu, Kind::kDown);
    // The wheel changes the value of the row in focus and does not move the focus. One notch down
    // takes 10 off, from 100 to 90.
    take(&menu, Kind::kWheel, -1);
    EXPECT_EQ(menu.options.volumes.effectsPercent, 90);
    take(&menu, Kind::kDown);
    take(&menu, Kind::kEnter);
    EXPECT_TRUE(menu.options.window.fullScreen);
    take(&menu, Kind::kDown);
    EXPECT_TRUE(menu.options.window.pauseOnFocusLoss) << "on by default, as the game always paused";
    // Right flips a switch just as Enter does, whichever way it stands, so here it turns the
    // setting off.
    take(&menu, Kind::kRight);
    EXPECT_FALSE(menu.options.window.pauseOnFocusLoss);
    // Three downs have led to row 3, so the fourth up is one more than is needed to reach row 0.
    take(&menu, Kind::kUp);
    take(&menu, Kind::kUp);
    take(&menu, Kind::kUp);
    take(&menu, Kind::kUp);
    EXPECT_EQ(menu.focus, 0) << "the focus stops at the top";
    take(&menu, Kind::kPoint, row(OptionRow::kDeadZone));
    take(&menu, Kind::kWheel, 1);
    EXPECT_EQ(menu.options.controls.pad.deadZonePercent, 35);
    // A click needs no pointing first: it carries its row and acts on it at once.
    EXPECT_EQ(take(&menu, Kind::kClick, row(OptionRow::kBack)), OptionsMenuStep::kLeave);
    EXPECT_EQ(take(&menu, Kind::kEscape), OptionsMenuStep::kLeave);
    EXPECT_EQ(take(&menu, Kind::kClick, kOptionRowCount), OptionsMenuStep::kStay)
        << "a click beside the rows does nothing";
}

TEST(OptionsMenu, AKeyIsChosenByPressingIt) {
    struct Row {
        int place;
        std::vector<int> keys;  // pressed in turn while waiting
        int left[kKeysPerAction];
        bool stillWaiting;
        const char* note;
    };
    // In the last row F11 is refused and the menu goes on waiting, so K is taken without a second
    // Enter. The refused key leaves both places as they were.
    const Row rows[] = {
        {0, {ALLEGRO_KEY_J}, {ALLEGRO_KEY_J, ALLEGRO_KEY_A}, false, "J is now left"},
        {1, {ALLEGRO_KEY_J}, {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_J}, false, "J is now left"},
        {0, {ALLEGRO_KEY_ESCAPE}, {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A}, false, "Nothing changed"},
        {0,
         {ALLEGRO_KEY_SPACE},
         {ALLEGRO_KEY_SPACE, ALLEGRO_KEY_A},
         false,
         "Space is now left, no longer fish"},
        // A key that keeps its role: the screen says so and waits for another.
        {0, {ALLEGRO_KEY_F11}, {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A}, true, "F11"},
        {0,
         {ALLEGRO_KEY_F11, ALLEGRO_KEY_K},
         {ALLEGRO_KEY_K, ALLEGRO_KEY_A},
         false,
         "K is now left"},
    };
    for (const Row& r : rows) {
        OptionsMenu menu;
        take(&menu, Kind::kPoint, row(OptionRow::kKeyLeft));
        // On a key row left and right pick which of the two places is to be changed. They do not
        // alter a value as they do on the volume rows.
        take(&menu, r.place == 0 ? Kind::kLeft : Kind::kRight);
        take(&menu, Kind::kEnter);
        ASSERT_EQ(menu.waiting, OptionsWait::kKey);
        EXPECT_EQ(menu.note, "Press a key for left (Escape cancels)");
        // A key to be chosen arrives as kKey with its code. The same press seen as a move has to
        // be ignored meanwhile, or choosing an arrow key would also shift the focus.
        take(&menu, Kind::kDown);
        EXPECT_EQ(menu.focus, row(OptionRow::kKeyLeft)) << "waiting, keys are not moves";
        for (int key : r.keys) {
            take(&menu, Kind::kKey, key);
        }
        const int* left = menu.options.controls.keys.keys[static_cast<int>(Action::kLeft)];
        EXPECT_EQ(left[0], r.left[0]) << r.note;
        EXPECT_EQ(left[1], r.left[1]) << r.note;
        EXPECT_EQ(menu.waiting == OptionsWait::kKey, r.stillWaiting) << r.note;
        // Only a part has to match, which lets the F11 row ask for no more than the key's name.
        EXPECT_NE(menu.note.find(r.note), std::string::npos) << menu.note;
    }
}

TEST(OptionsMenu, OnThePageTheBrowsersKeysCannotBeChosen) {
    OptionsMenu menu;
    take(&menu, Kind::kPoint, row(OptionRow::kKeyFish));
    take(&menu, Kind::kEnter);
    // Whether the game runs on the page is told with each input and not kept in the menu, so the
    // same wait can refuse F5 here and accept it in the next press.
    take(&menu, Kind::kKey, ALLEGRO_KEY_F5, true);
    EXPECT_EQ(menu.note, "F5 belongs to the browser");
    EXPECT_EQ(menu.waiting, OptionsWait::kKey);
    take(&menu, Kind::kKey, ALLEGRO_KEY_F5, false);
    EXPECT_EQ(menu.options.controls.keys.keys[static_cast<int>(Action::kFish)][0], ALLEGRO_KEY_F5)
        << "in the installed game F5 is free";
}

TEST(OptionsMenu, DefaultKeysComeBack) {
    OptionsMenu menu;
    keyMapBind(&menu.options.controls.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    take(&menu, Kind::kClick, row(OptionRow::kDefaultKeys));
    EXPECT_EQ(menu.options.controls.keys, keyMapDefaults());
    EXPECT_EQ(menu.note, "The default keys are back");
}

TEST(OptionsMenu, PadButtonsNeverShare) {
    OptionsMenu menu;
    take(&menu, Kind::kClick, row(OptionRow::kPadPause));
    ASSERT_EQ(menu.waiting, OptionsWait::kPadButton);
    take(&menu, Kind::kKey, ALLEGRO_KEY_J);
    EXPECT_EQ(menu.waiting, OptionsWait::kPadButton) << "a key is not a button";
    // Inputs count buttons from 0 while the texts count from 1, so 3 is shown as button 4.
    take(&menu, Kind::kPadButton, 3);
    EXPECT_EQ(menu.options.controls.pad.pauseButton, 3);
    EXPECT_EQ(menu.note, "button 4 is now pause");
    take(&menu, Kind::kClick, row(OptionRow::kPadFish));
    // Fish is on 0 and pause on 3. Fish takes 3, and the two are swapped so that neither action is
    // left without a button.
    take(&menu, Kind::kPadButton, 3);
    EXPECT_EQ(menu.options.controls.pad.fishButton, 3);
    EXPECT_EQ(menu.options.controls.pad.pauseButton, 0) << "pause takes fish's old button";
    EXPECT_EQ(menu.note, "button 4 is now fish, pause is on button 1");
    // Pause back on Start, then on the fish's button: the fish takes a free one.
    menu.options.controls.pad = PadMap{};
    take(&menu, Kind::kClick, row(OptionRow::kPadPause));
    // No swap is possible here, as pause was on Start, which fish cannot be given. Pause now has
    // 0, so fish moves to 1, the first button still free.
    take(&menu, Kind::kPadButton, 0);
    EXPECT_EQ(menu.options.controls.pad.pauseButton, 0);
    EXPECT_EQ(menu.options.controls.pad.fishButton, 1);
    take(&menu, Kind::kClick, row(OptionRow::kPadFish));
    // During a wait Escape only ends the wait and keeps the old button. With nothing awaited it
    // answers kLeave.
    take(&menu, Kind::kEscape);
    EXPECT_EQ(menu.waiting, OptionsWait::kNothing);
    EXPECT_EQ(menu.options.controls.pad.fishButton, 1);
}

TEST(OptionsMenu, EachRowsText) {
    OptionsMenu menu;
    menu.options.volumes.musicPercent = 70;
    keyMapBind(&menu.options.controls.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    // An empty second place is shown as a dash, so that both places of a key row can be seen. The
    // pad's default button 0 reads as button 1.
    const std::pair<OptionRow, const char*> rows[] = {
        {OptionRow::kMusic, "Music: 70 %"},
        {OptionRow::kEffects, "Effects: 100 %"},
        {OptionRow::kFullScreen, "Full screen: off"},
        {OptionRow::kPauseOnFocusLoss, "Pause when the window loses the focus: on"},
        {OptionRow::kKeyLeft, "Left: J, A"},
        {OptionRow::kKeyMute, "Mute: M, -"},
        {OptionRow::kDefaultKeys, "Default keys"},
        {OptionRow::kPadFish, "Pad fish: button 1"},
        {OptionRow::kPadPause, "Pad pause: Start"},
        {OptionRow::kDeadZone, "Stick dead zone: 30 %"},
        {OptionRow::kGhost, "Best run's ghost: on"},
        {OptionRow::kBack, "Back"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(optionsMenuRowText(menu, row(r.first)), r.second);
    }
    // A row past the last gives an empty text.
    EXPECT_EQ(optionsMenuRowText(menu, kOptionRowCount), "");
    // The focus is set directly, so Enter acts on the ghost's row without any moves before it.
    menu.focus = row(OptionRow::kGhost);
    EXPECT_EQ(optionsMenuTake(&menu, {OptionsInput::Kind::kEnter, 0}, false),
              OptionsMenuStep::kStay);
    EXPECT_EQ(optionsMenuRowText(menu, row(OptionRow::kGhost)), "Best run's ghost: off");
}
}  // namespace
