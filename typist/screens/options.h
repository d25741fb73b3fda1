// The options screen, reached from the menu (O, or a click on its
// "O: options"): full screen, the sound (on or muted, the volume, the music,
// the key sounds: what M, - and +, K do on the menu) and the word list,
// chosen from the game's own and those installed on the machine
// (WordLists_Find), each shown with its size. Keys and the mouse both work:
// Up and Down (or pointing) choose a row, Enter (or a click) selects it or
// changes its value, Left, Right or the wheel over a setting change it, the
// wheel over the lists scrolls them; Escape or "Back" leaves. The rules of a
// frame are apart from its drawing, so that they test without a window.
#pragma once
#include <raylib.h>

#include <string>
#include <vector>

#include "platform/window_close.h"
#include "records/options_file.h"
#include "records/settings.h"
#include "sound/sound_rules.h"
#include "words/word_lists.h"

// The rows: the settings, then one per word list, then Back.
enum OptionsRow : int {
    kOptionsRowFullScreen = 0,
    kOptionsRowSound,
    kOptionsRowVolume,
    kOptionsRowMusic,
    kOptionsRowKeySounds,
    kOptionsSettingRows,  // the first list's row
};

// The rows' layout on the 800 x 600 screen.
constexpr int kOptionsRowX = 50;
constexpr int kOptionsRowWidth = 700;
constexpr int kOptionsRowHeight = 30;
constexpr int kOptionsFirstRowY = 78;
// Room for one more setting's row under the sound's (the language).
constexpr int kOptionsListY =
    kOptionsFirstRowY + (kOptionsSettingRows + 1) * kOptionsRowHeight + 34;
constexpr int kOptionsListRowsShown = 6;
constexpr int kOptionsBackY = kOptionsListY + kOptionsListRowsShown * kOptionsRowHeight + 8;
// The line under Back: why the list chosen is not this run's, or that a
// page has no installed lists.
constexpr int kOptionsNoteY = kOptionsBackY + kOptionsRowHeight + 8;
// A setting's value starts here; a click left of its middle lowers it.
constexpr int kOptionsValueX = 360;
constexpr int kOptionsValueMiddle = kOptionsValueX + 70;
// A list's label is cut to this width (with "..."), so a long name stays in
// its row.
constexpr int kOptionsLabelWidth = 620;
constexpr int kOptionsFontSize = 20;

struct OptionsScreen {
    bool fullScreen = false;
    // False on a page: the browser's own F11 does it, and the row says so.
    bool canSwitchFullScreen = true;
    SoundSettings sound;
    // The sound keys this screen's steps asked for, in order, for the loop
    // to apply to the game's sound (which writes them to the settings file).
    std::vector<SoundKey> soundKeys;
    // The lists offered: the game's own first, then the installed ones.
    std::vector<WordList> lists;
    int chosen = 0;  // in lists
    int focus = 0;   // a row
    int scroll = 0;  // the first list shown
    // --words was given: this run plays that file whatever is chosen here.
    bool wordsGiven = false;
};

struct OptionsInput {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool enter = false;
    bool escape = false;
    Vector2 mouse{-1, -1};  // on the 800 x 600 screen
    bool mouseMoved = false;
    bool click = false;
    float wheel = 0;  // positive away from the player
};

enum class OptionsStep { kStay, kLeave };

// The screen for these lists and choices: the chosen list's row in view and
// focused on the full screen row.
OptionsScreen Options_Make(bool fullScreen, const std::vector<WordList>& lists, int chosen);
// The row of the list at index in screen.lists.
int Options_ListRow(int list);
OptionsStep Options_Step(OptionsScreen* screen, const OptionsInput& input);
// The row under a point, or -1: a list row only where a list is shown.
int Options_RowAt(const OptionsScreen& screen, Vector2 point);
int Options_BackRow(const OptionsScreen& screen);
// text, cut to width with "..." where it is wider, by measure (pixels of a
// text at kOptionsFontSize).
std::string Options_Fit(const std::string& text, int width, int (*measure)(const char*, int));
// A list's row: its name, cut where the row needs, and its size, never cut
// ("ngerman (about 300,000 words)").
std::string Options_ListLabel(const WordList& list, int (*measure)(const char*, int));

// The screen's frames until Escape, Back or the close box (returned).
// Full screen switches at each change, the sound keys are applied as they
// come. The chosen list is in screen->chosen when it returns.
CloseRequest Options_Loop(OptionsScreen* screen);
// The whole visit from the menu: the remembered options read from the
// settings file, the game's own list (builtInFile, shown as "built-in") and
// the installed ones offered, the screen run, and what the player changed on
// it written back. wordsGiven: --words was given.
CloseRequest Options_Run(const std::string& builtInFile, bool wordsGiven);
// The word list a game loads: the command line's when --words was given
// (wordsGiven), else the remembered list while isList says it is still one,
// else the game's own.
std::string Options_WordsFile(const SavedOptions& saved, const std::string& builtInFile,
                              bool wordsGiven, bool (*isList)(const std::string& path));
// True while path reads as a word list (a plain text file with a word).
bool Options_IsList(const std::string& path);
// One whole frame, for the loop and the tests.
void Options_Frame(const OptionsScreen& screen);
// This frame's keys and mouse, the mouse mapped onto the 800 x 600 screen.
OptionsInput Options_ReadInput();
