/*
 * Shows a panel where the player changes full screen, sound and word list, and writes the changed
 * window mode and word list to the options file afterwards. Options_Run collects the lists, builds
 * an OptionsScreen and passes it to Options_Loop, which draws a frame, reads the input, steps the
 * state and then applies the outcome to the window and the sound. Options_Step works on the
 * OptionsScreen it is given: it queues sound keys in soundKeys and flips fullScreen, and the loop
 * carries both out. Drawing, hit testing and stepping share one row numbering: the settings, then
 * the word lists including those scrolled out of view, then Back.
 */
#include "screens/options.h"

#include <raylib.h>

#include <algorithm>
#include <cstdio>

#include "look/panel_colors.h"
#include "platform/folder_files.h"
#include "platform/screen.h"
#include "records/storage.h"
#include "screens/sound_note.h"
#include "sound/sounds.h"

namespace {
constexpr int kPanelX = 20;
constexpr int kPanelY = 15;
constexpr int kPanelWidth = 760;
constexpr int kPanelHeight = 570;
constexpr float kBorderThickness = 3.0f;
constexpr int kTitleX = 40;
constexpr int kTitleY = 24;
constexpr int kTitleFontSize = 40;
constexpr int kTextInset = 12;
constexpr int kTextDrop = 5;
// Derived from the list's top, so the heading moves along when the list does.
constexpr int kHeadingY = kOptionsListY - 26;
constexpr int kFooterY = 558;
constexpr int kFooterFontSize = kOptionsFontSize - 2;
constexpr int kMarkX = kOptionsRowX + 22;
constexpr float kMarkRadius = 7.0f;
constexpr int kLabelX = kOptionsRowX + 40;
constexpr int kScrollBarWidth = 6;
constexpr const char* kEllipsis = "...";

constexpr Color kBackground = {10, 8, 20, 255};
constexpr Color kFocusColor = {60, 50, 110, 255};
constexpr Color kDimColor = {160, 160, 160, 255};
constexpr Color kMarkColor = {253, 249, 0, 255};

// The screen's texts, whole, in one place.
constexpr const char* kTitleText = "OPTIONS";
// Indexed by row number, so the order must match the kOptionsRow constants. A row added to
// kOptionsSettingRows without a name here would leave a null pointer for Options_Frame to draw.
constexpr const char* kSettingNames[kOptionsSettingRows] = {
    "Full screen", "Sound (M)", "Volume (- +)", "Music", "Key sounds (K)"};
constexpr const char* kOnText = "< On >";
constexpr const char* kOffText = "< Off >";
constexpr const char* kBrowsersFullScreenText = "the browser's own: F11";
// The doubled percent sign prints one: a volume of 70 shows as "< 70 % >".
constexpr const char* kVolumeFormat = "< %d %% >";
// ValueText indexes this with the numeric value of sound.keySounds, so the texts must stay in that
// enum's order.
constexpr const char* kKeySoundsTexts[] = {"< All >", "< Errors only >", "< None >"};
constexpr const char* kWordListText = "Word list";
constexpr const char* kBackText = "Back";
constexpr const char* kNoListsText = "No word lists installed in %s";
constexpr const char* kPageNoListsText =
    "A page has no installed word lists: only the built-in one";
constexpr const char* kWindowsNoListsText = "No word lists in the dict folder beside typist.exe";
constexpr const char* kWordsGivenText = "--words was given: this run plays that file";
constexpr const char* kFooterText =
    "Up, Down or the mouse: choose   Enter, a click or the wheel: change   Escape: back";

#ifdef __EMSCRIPTEN__
constexpr bool kOnAPage = true;
#else
constexpr bool kOnAPage = false;
#endif
#ifdef _WIN32
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

// A signed count, because callers subtract from it and clamp at zero; with an unsigned one, 3
// lists minus 8 rows would wrap to a huge number.
int ListCount(const OptionsScreen& screen) {
    return static_cast<int>(screen.lists.size());
}

// The largest scroll that still fills the list area. If 8 rows were shown, 12 lists would give 4,
// and 5 lists would give 0.
int MostScroll(const OptionsScreen& screen) {
    return std::max(0, ListCount(screen) - kOptionsListRowsShown);
}

// True for scrolled-out lists as well: this tests the row's number, not whether it is on screen.
bool IsListRow(const OptionsScreen& screen, int row) {
    return row >= kOptionsSettingRows && row < Options_BackRow(screen);
}

// The list rows shown scroll so that the focused one is among them.
void KeepFocusShown(OptionsScreen* screen) {
    // Negative while a setting has the focus, so it is used only once IsListRow has accepted the
    // row.
    const int list = screen->focus - kOptionsSettingRows;
    if (IsListRow(*screen, screen->focus)) {
        if (list < screen->scroll) {
            screen->scroll = list;
        } else if (list >= screen->scroll + kOptionsListRowsShown) {
            // Puts the focused list on the last shown row. With 8 rows shown and list 10 focused,
            // scroll becomes 3, which shows lists 3 to 10.
            screen->scroll = list - kOptionsListRowsShown + 1;
        }
    }
    // Runs for settings and Back too, where the scroll stays as it was apart from being held in
    // range.
    screen->scroll = std::max(0, std::min(MostScroll(*screen), screen->scroll));
}

// The left and top edges count as inside, the right and bottom edges do not, so a point on the
// border of two adjoining rows belongs to one of them.
bool Inside(Vector2 point, int x, int y, int width, int height) {
    return point.x >= static_cast<float>(x) && point.x < static_cast<float>(x + width) &&
           point.y >= static_cast<float>(y) && point.y < static_cast<float>(y + height);
}

// A sound key asked for: applied to the screen's copy at once, and kept for
// the loop to apply to the game's sound.
void AskSound(OptionsScreen* screen, SoundKey key) {
    SoundRules_Apply(key, &screen->sound);
    screen->soundKeys.push_back(key);
}

// A setting's value one step up (by > 0) or down; on-off settings switch.
void Change(OptionsScreen* screen, int row, int by) {
    // Only the volume and the key sounds look at the direction; the switches flip whichever way
    // they are asked.
    switch (row) {
        case kOptionsRowFullScreen:
            if (screen->canSwitchFullScreen) {
                screen->fullScreen = !screen->fullScreen;
            }
            break;
        case kOptionsRowSound:
            AskSound(screen, SoundKey::kMute);
            break;
        case kOptionsRowVolume:
            AskSound(screen, by > 0 ? SoundKey::kLouder : SoundKey::kQuieter);
            break;
        case kOptionsRowMusic:
            AskSound(screen, SoundKey::kMusic);
            break;
        case kOptionsRowKeySounds:
            // Round the three choices one way or the other.
            AskSound(screen, SoundKey::kKeySounds);
            // The key sounds key turns in one direction, so going back one of three choices takes
            // two steps forward: from the first, over the second, to the third.
            if (by < 0) {
                AskSound(screen, SoundKey::kKeySounds);
            }
            break;
        default:
            break;
    }
}

// Selecting a row: a setting changes, a list is chosen, Back leaves.
OptionsStep Act(OptionsScreen* screen, int row, int by) {
    // Back's number depends on how many lists there are, so it is compared with the computed row
    // and not with a constant.
    if (row == Options_BackRow(*screen)) {
        return OptionsStep::kLeave;
    }
    if (IsListRow(*screen, row)) {
        // Only marks the list on the screen; Options_Run compares the mark with the starting one
        // after the loop and saves it then.
        screen->chosen = row - kOptionsSettingRows;
    } else if (row >= 0) {
        Change(screen, row, by);
    }
    return OptionsStep::kStay;
}

// Gives a row's top edge. Settings and Back stay put, while list rows shift with the scroll; a
// scrolled-out list gets a position outside the list area, so Options_Frame goes through the shown
// lists only.
int RowY(const OptionsScreen& screen, int row) {
    if (row < kOptionsSettingRows) {
        return kOptionsFirstRowY + row * kOptionsRowHeight;
    }
    if (row == Options_BackRow(screen)) {
        return kOptionsBackY;
    }
    return kOptionsListY + (row - kOptionsSettingRows - screen.scroll) * kOptionsRowHeight;
}

int MeasureAtRowSize(const char* text, int fontSize) {
    return MeasureText(text, fontSize);
}

// Draws just the focus bar, and nothing for other rows. It has to come before the row's text,
// which would otherwise be covered.
void DrawRow(const OptionsScreen& screen, int row) {
    if (row == screen.focus) {
        DrawRectangle(kOptionsRowX, RowY(screen, row), kOptionsRowWidth, kOptionsRowHeight,
                      kFocusColor);
    }
}

// A setting's value as its row shows it.
std::string ValueText(const OptionsScreen& screen, int row) {
    const SoundSettings& sound = screen.sound;
    switch (row) {
        case kOptionsRowFullScreen:
            if (!screen.canSwitchFullScreen) {
                return kBrowsersFullScreenText;
            }
            return screen.fullScreen ? kOnText : kOffText;
        case kOptionsRowSound:
            return sound.mute ? kOffText : kOnText;
        case kOptionsRowVolume: {
            char text[32];
            std::snprintf(text, sizeof text, kVolumeFormat, sound.volume);
            return text;
        }
        case kOptionsRowMusic:
            return sound.music > 0 ? kOnText : kOffText;
        case kOptionsRowKeySounds:
            return kKeySoundsTexts[static_cast<int>(sound.keySounds)];
        default:
            return "";
    }
}

// The note under Back, if any.
std::string NoteText(const OptionsScreen& screen) {
    if (screen.wordsGiven) {
        return kWordsGivenText;
    }
    return "";
}
}  // namespace

// Keeps chosen within the lists, and at 0 when there are none. The scroll starts with the chosen
// list on top, or as near as the end allows: with 12 lists and 8 rows shown, list 2 gives scroll
// 2, but list 10 gives scroll 4.
OptionsScreen Options_Make(bool fullScreen, const std::vector<WordList>& lists, int chosen) {
    OptionsScreen screen;
    screen.fullScreen = fullScreen;
    screen.lists = lists;
    screen.chosen = std::max(0, std::min(chosen, ListCount(screen) - 1));
    screen.scroll = std::max(0, std::min(MostScroll(screen), screen.chosen));
    return screen;
}

int Options_ListRow(int list) {
    return kOptionsSettingRows + list;
}

int Options_BackRow(const OptionsScreen& screen) {
    return kOptionsSettingRows + ListCount(screen);
}

// Returns the row under the point, or -1 when it is on none. Only rows on screen can match, so the
// list area is tested as one block of the rows shown.
int Options_RowAt(const OptionsScreen& screen, Vector2 point) {
    for (int row = 0; row < kOptionsSettingRows; ++row) {
        if (Inside(point, kOptionsRowX, RowY(screen, row), kOptionsRowWidth, kOptionsRowHeight)) {
            return row;
        }
    }
    if (Inside(point, kOptionsRowX, kOptionsBackY, kOptionsRowWidth, kOptionsRowHeight)) {
        return Options_BackRow(screen);
    }
    const int shown = std::min(kOptionsListRowsShown, ListCount(screen) - screen.scroll);
    if (Inside(point, kOptionsRowX, kOptionsListY, kOptionsRowWidth, shown * kOptionsRowHeight)) {
        // Inside has established that the point is not above the list, so the offset is not
        // negative and the division rounds down to a row. At a row height of 30, an offset of 65
        // is the third row shown.
        const int offset = static_cast<int>(point.y) - kOptionsListY;
        return kOptionsSettingRows + screen.scroll + offset / kOptionsRowHeight;
    }
    return -1;
}

// Advances the screen by one frame of input. Escape comes before everything; then the pointer and
// the arrows move the focus, the wheel and Left or Right change values, and last a click or Enter
// acts, the click first if both came.
OptionsStep Options_Step(OptionsScreen* screen, const OptionsInput& input) {
    if (input.escape) {
        return OptionsStep::kLeave;
    }
    const int last = Options_BackRow(*screen);
    // Found before anything below can scroll the list, so a click acts on the row that was under
    // the pointer when the frame was drawn.
    const int pointed = Options_RowAt(*screen, input.mouse);
    // Only a moving mouse takes the focus. A pointer at rest on a row would otherwise pull it back
    // each frame and the arrow keys would seem dead.
    if (input.mouseMoved && pointed >= 0) {
        screen->focus = pointed;
    }
    if (input.up) {
        screen->focus = std::max(0, screen->focus - 1);
    }
    if (input.down) {
        screen->focus = std::min(last, screen->focus + 1);
    }
    if (input.wheel != 0 && pointed >= 0 && pointed < kOptionsSettingRows) {
        // Away from the player is up.
        Change(screen, pointed, input.wheel > 0 ? 1 : -1);
    } else if (input.wheel != 0 && IsListRow(*screen, pointed)) {
        // Away from the player shows the lists above.
        screen->scroll += input.wheel > 0 ? -1 : 1;
        screen->scroll = std::max(0, std::min(MostScroll(*screen), screen->scroll));
        // Brings the focus along into the rows now shown; left outside them, it would make
        // KeepFocusShown undo the scrolling on the next frame. With 8 rows shown and scroll 3, the
        // focus is held between lists 3 and 10.
        screen->focus = std::max(kOptionsSettingRows + screen->scroll,
                                 std::min(screen->focus, kOptionsSettingRows + screen->scroll +
                                                             kOptionsListRowsShown - 1));
        return OptionsStep::kStay;
    }
    // Lists and Back have no value to step, so the keys do nothing there. Right wins if both are
    // pressed.
    if ((input.left || input.right) && screen->focus < kOptionsSettingRows) {
        Change(screen, screen->focus, input.right ? 1 : -1);
    }
    // Comes after the arrow keys have moved the focus, so that a step past the edge of the list
    // area scrolls it in the same frame.
    KeepFocusShown(screen);
    if (input.click && pointed >= 0) {
        screen->focus = pointed;
        // Left of a value's middle lowers it, right of it raises it.
        return Act(screen, pointed, input.mouse.x < kOptionsValueMiddle ? -1 : 1);
    }
    if (input.enter) {
        // Enter steps upwards, so on the volume row it makes the sound louder; lowering takes
        // Left, the wheel or a click on the left half.
        return Act(screen, screen->focus, 1);
    }
    return OptionsStep::kStay;
}

// Returns the text unchanged if it fits the width, otherwise a shortened start with "..." after
// it. If no part of the text fits, the ellipsis stands alone. The measuring function is passed in,
// so the cutting itself does not depend on a loaded font.
std::string Options_Fit(const std::string& text, int width, int (*measure)(const char*, int)) {
    if (measure(text.c_str(), kOptionsFontSize) <= width) {
        return text;
    }
    // The longest start of the text that fits with the ellipsis; a name is
    // at most a few hundred bytes, so shortening a byte at a time is cheap.
    std::string cut = text;
    const auto shorten = [&cut]() {
        // A whole character at a time: never half of a UTF-8 one.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
            cut.pop_back();
        }
        if (!cut.empty()) {
            cut.pop_back();
        }
    };
    // The ellipsis is measured together with the text, since it takes its share of the width.
    while (!cut.empty() && measure((cut + kEllipsis).c_str(), kOptionsFontSize) > width) {
        shorten();
    }
    // "name..." reads better than "name ...".
    while (!cut.empty() && cut.back() == ' ') {
        cut.pop_back();
    }
    return cut + kEllipsis;
}

// Shortens only the name, so the size after it stays readable however long the name is.
std::string Options_ListLabel(const WordList& list, int (*measure)(const char*, int)) {
    // Relies on WordLists_Label starting with the list's name: whatever follows the name is taken
    // as the size. A label shorter than the name would make substr throw.
    const std::string size = WordLists_Label(list).substr(list.name.size());
    const int room = kOptionsLabelWidth - measure(size.c_str(), kOptionsFontSize);
    return Options_Fit(list.name, room, measure) + size;
}

// Draws the whole screen from the state without changing it. Later shapes cover earlier ones, so
// the order is panel, focus bar, then text.
void Options_Frame(const OptionsScreen& screen) {
    Screen_BeginFrame();
    ClearBackground(kBackground);
    DrawRectangle(kPanelX, kPanelY, kPanelWidth, kPanelHeight, kPanelColor);
    DrawRectangleLinesEx(
        Rectangle{static_cast<float>(kPanelX), static_cast<float>(kPanelY),
                  static_cast<float>(kPanelWidth), static_cast<float>(kPanelHeight)},
        kBorderThickness, kPanelBorderColor);
    DrawText(kTitleText, kTitleX, kTitleY, kTitleFontSize, kPanelTitleColor);

    for (int row = 0; row < kOptionsSettingRows; ++row) {
        const int y = RowY(screen, row) + kTextDrop;
        DrawRow(screen, row);
        DrawText(kSettingNames[row], kOptionsRowX + kTextInset, y, kOptionsFontSize,
                 kPanelTextColor);
        const bool fixed = row == kOptionsRowFullScreen && !screen.canSwitchFullScreen;
        DrawText(ValueText(screen, row).c_str(), kOptionsValueX, y, kOptionsFontSize,
                 fixed ? kDimColor : kPanelTextColor);
    }

    DrawText(kWordListText, kOptionsRowX + kTextInset, kHeadingY, kOptionsFontSize, kDimColor);
    const int shown = std::min(kOptionsListRowsShown, ListCount(screen) - screen.scroll);
    for (int i = 0; i < shown; ++i) {
        const int list = screen.scroll + i;
        const int row = Options_ListRow(list);
        const int y = RowY(screen, row);
        DrawRow(screen, row);
        const float middle = static_cast<float>(y) + kOptionsRowHeight / 2.0f;
        if (list == screen.chosen) {
            DrawCircle(kMarkX, static_cast<int>(middle), kMarkRadius, kMarkColor);
        } else {
            DrawCircleLines(kMarkX, static_cast<int>(middle), kMarkRadius, kDimColor);
        }
        const std::string label =
            Options_ListLabel(screen.lists[static_cast<size_t>(list)], MeasureAtRowSize);
        DrawText(label.c_str(), kLabelX, y + kTextDrop, kOptionsFontSize, kPanelTextColor);
    }
    // Options_Run puts the built-in list in first, so a count of one means that no installed list
    // was found. The message takes the place of the second list row.
    if (ListCount(screen) == 1) {
        char none[256];
        // A long folder path is cut to fit the buffer, with the NUL still in place.
        std::snprintf(none, sizeof none, kNoListsText, FolderFiles_WordListsFolder());
        DrawText(kOnAPage     ? kPageNoListsText
                 : kOnWindows ? kWindowsNoListsText
                              : none,
                 kLabelX, kOptionsListY + kOptionsRowHeight + kTextDrop, kOptionsFontSize,
                 kDimColor);
    }
    // Skipped when all lists fit, which also keeps the divisor below from being zero.
    if (MostScroll(screen) > 0) {
        // How far down the lists the rows shown are.
        const int track = kOptionsListRowsShown * kOptionsRowHeight;
        // The thumb is to the track as the rows shown are to all lists. For a track of 240 with 8
        // of 12 lists shown it is 160 tall, and at scroll 2 of 4 it starts 40 below the top.
        const int thumb = track * kOptionsListRowsShown / ListCount(screen);
        const int top = kOptionsListY + (track - thumb) * screen.scroll / MostScroll(screen);
        DrawRectangle(kOptionsRowX + kOptionsRowWidth - kScrollBarWidth, top, kScrollBarWidth,
                      thumb, kDimColor);
    }

    DrawRow(screen, Options_BackRow(screen));
    DrawText(kBackText, kOptionsRowX + kTextInset, kOptionsBackY + kTextDrop, kOptionsFontSize,
             kPanelTextColor);
    const std::string note = NoteText(screen);
    if (!note.empty()) {
        DrawText(note.c_str(), kOptionsRowX + kTextInset, kOptionsNoteY, kOptionsFontSize,
                 kMarkColor);
    }
    DrawText(kFooterText, kTitleX, kFooterY, kFooterFontSize, kDimColor);
    Screen_EndFrame();
}

// Leaves escape alone: the loop learns of Escape from the window's close request and fills it in.
OptionsInput Options_ReadInput() {
    OptionsInput input;
    input.up = IsKeyPressed(KEY_UP);
    input.down = IsKeyPressed(KEY_DOWN);
    input.left = IsKeyPressed(KEY_LEFT);
    input.right = IsKeyPressed(KEY_RIGHT);
    input.enter = IsKeyPressed(KEY_ENTER);
    input.mouse = Screen_Mouse();
    const Vector2 delta = GetMouseDelta();
    input.mouseMoved = delta.x != 0 || delta.y != 0;
    input.click = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    input.wheel = GetMouseWheelMove();
    return input;
}

// Runs frames until Back, Escape or the close box ends the screen, and returns the last frame's
// close request so that the caller can tell these apart.
CloseRequest Options_Loop(OptionsScreen* screen) {
    CloseRequest request = CloseRequest::kNone;
    for (;;) {
        Options_Frame(*screen);
        request = Window_TakeCloseRequest();
        OptionsInput input = Options_ReadInput();
        input.escape = request == CloseRequest::kEscape;
        // The sound keys of the menu work here too.
        const SoundKey key = SoundNote_ReadKey();
        if (key != SoundKey::kNone) {
            // Joins the queue that the rows use, so the loop below applies keys and clicks alike,
            // in the order they were asked for.
            screen->soundKeys.push_back(key);
        }
        // F11 works here as everywhere: the row shows the window as it is.
        screen->fullScreen = Screen_Fullscreen();
        // Taken after the window's real state was read, so a difference after the step can only
        // come from the row, and F11 does not set off a second switch.
        const bool wasFullScreen = screen->fullScreen;
        const OptionsStep step = Options_Step(screen, input);
        if (screen->fullScreen != wasFullScreen) {
            Screen_SetFullscreen(screen->fullScreen);
        }
        for (const SoundKey asked : screen->soundKeys) {
            Sounds_Key(asked, GetTime());
        }
        // Without this, the same keys would be applied again on the next frame.
        screen->soundKeys.clear();
        // The screen's own copy was a forecast for this frame; the game's settings replace it, so
        // the rows show what the sound really uses.
        screen->sound = Sounds_Settings();
        // Checked after the window and the sound were updated, so a change made in the closing
        // frame still takes effect.
        if (step == OptionsStep::kLeave || request == CloseRequest::kCloseBox) {
            break;
        }
    }
    return request;
}

// Opens the screen with the current settings, runs it and saves what differs afterwards. The
// starting list and window mode are kept for that comparison, so a choice changed and changed back
// writes nothing.
CloseRequest Options_Run(const std::string& builtInFile, bool wordsGiven) {
    const std::string path = Storage_Path(kOptionsFileName);
    std::vector<std::string> warnings;
    const SavedOptions before = OptionsFile_Load(path, &warnings);
    for (const std::string& warning : warnings) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    std::vector<WordList> lists;
    WordList builtIn;
    // The built-in list gets an entry even if its file cannot be described, because index 0 stands
    // for it from here on.
    if (!WordLists_Describe(kOptionsBuiltInList, builtInFile, &builtIn)) {
        builtIn = WordList{kOptionsBuiltInList, builtInFile, 0, false};
    }
    lists.push_back(builtIn);
    int chosen = 0;
    for (const WordList& list : WordLists_Find(FolderFiles_WordListsFolder())) {
        if (list.path == before.wordList) {
            // The size before the push is the index this list is about to get. If the remembered
            // path is not found, the built-in list stays chosen.
            chosen = static_cast<int>(lists.size());
        }
        lists.push_back(list);
    }
    std::string offered;
    for (const WordList& list : lists) {
        offered += (offered.empty() ? "" : ", ") + list.name;
    }
    TraceLog(LOG_INFO, "TYPIST: options: word lists %s", offered.c_str());
    const bool fullScreenNow = Screen_Fullscreen();
    OptionsScreen screen = Options_Make(fullScreenNow, lists, chosen);
    screen.canSwitchFullScreen = Screen_CanSwitchFullscreen();
    screen.sound = Sounds_Settings();
    screen.wordsGiven = wordsGiven;
    const CloseRequest request = Options_Loop(&screen);

    // Only what the player changed here: a list remembered but since
    // removed stays remembered until another is chosen.
    SavedOptions after = before;
    unsigned changed = 0;
    if (screen.chosen != chosen) {
        // The built-in list is stored as an empty path, which Options_WordsFile turns back into
        // the built-in file.
        after.wordList = screen.chosen == 0 ? "" : lists[static_cast<size_t>(screen.chosen)].path;
        changed |= kOptionWordList;
    }
    // The loop refreshes fullScreen from the window each frame, so a switch by F11 on this screen
    // is saved as well.
    if (screen.fullScreen != fullScreenNow) {
        after.fullScreen = screen.fullScreen;
        changed |= kOptionFullScreen;
    }
    if (changed != 0) {
        // The flags name the fields that changed. A failed save is logged and the screen still
        // returns normally.
        if (OptionsFile_Save(path, after, changed)) {
            TraceLog(LOG_INFO, "TYPIST: options saved: word list %s, full screen %s",
                     after.wordList.empty() ? kOptionsBuiltInList : after.wordList.c_str(),
                     after.fullScreen ? "on" : "off");
        } else {
            TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the options are not remembered",
                     path.c_str());
        }
    }
    return request;
}

// The path also serves as the name, since the description is thrown away and only its success
// matters.
bool Options_IsList(const std::string& path) {
    WordList list;
    return WordLists_Describe(path, path, &list);
}

// Picks the file to play. The remembered list is used only if --words was not given and isList
// accepts it; otherwise builtInFile is returned. The tests run in that order, so isList is not
// called with an empty path.
std::string Options_WordsFile(const SavedOptions& saved, const std::string& builtInFile,
                              bool wordsGiven, bool (*isList)(const std::string& path)) {
    if (wordsGiven || saved.wordList.empty() || !isList(saved.wordList)) {
        return builtInFile;
    }
    return saved.wordList;
}
