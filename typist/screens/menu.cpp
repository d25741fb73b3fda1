/*
 * Runs the menu screen: gathers a frame's input, applies it to the choices and draws the result
 * over the plasma. Menu_Loop opens the screen and repeats Menu_Frame; Menu_ReadInput folds
 * keyboard and mouse into one MenuInput, Menu_Step changes the state by it and answers with a
 * MenuStep, and Menu_Frame acts on that answer. The choices live in variables shared by these
 * functions, filled through the Menu_Set functions and read back through the getters. The practice
 * keys must be set before Menu_Open, which loads the font for them.
 */
#include "screens/menu.h"

#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "look/font_file.h"
#include "look/fx.h"
#include "platform/screen.h"
#include "platform/window_close.h"
#include "records/pace.h"
#include "records/results.h"
#include "screens/progress.h"
#include "screens/results_card.h"
#include "screens/sound_note.h"

namespace {
constexpr int kCursorStep = 30;
constexpr int kPromptBlinkFrames = 60;
constexpr int kPromptFontSize = 50;
constexpr int kPromptOffsetX = 50;
constexpr int kPromptOffsetY = 100;
constexpr int kTitleOffsetX = 50;
constexpr float kTitleRotation = 25.0f;
constexpr float kTitleScale = 0.5f;
constexpr float kItemCursorRadius = 10.0f;
constexpr float kItemFontSize = 50.0f;
constexpr float kItemSpacing = 2.0f;
constexpr int kPaceLineSize = 96;
constexpr Color kPaceLineColor = {253, 249, 0, 255};
constexpr Color kPaceShadowColor = {0, 0, 0, 255};
constexpr int kPaceShadowOffset = 2;

Font menuFont{};
Texture2D title{};
float frame = 0.0f;          // seconds summed over menu frames: the plasma's phase
int64_t menuFrameCount = 0;  // frames of this screen, for the prompt's blinking
int paceStep = kDesignPaceStep;
// Set when the player moves to another pace and cleared by Menu_SetPace, so the caller can tell a
// choice from the pace it put in.
bool paceChosen = false;
// Borrowed from Menu_SetPace and read whenever the pace line is built, so the book must outlive
// the menu's use of it; null leaves the best result out.
const ResultsBook* paceResults = nullptr;
WordsMode wordsMode = WordsMode::kAll;
bool wordsChosen = false;
std::vector<int> wordsKeys;
const KeyTable* menuKeys = nullptr;
// Only for practice keys beyond raylib's own font.
Font wordsFont{};
// True while wordsFont holds a loaded font; it guards both drawing with that font and unloading
// it.
bool wordsFontLoaded = false;
constexpr Color kWordsLineColor = {0, 228, 48, 255};
constexpr Color kHintColor = {245, 245, 245, 255};
constexpr int kHintMargin = kMenuHintMargin;
constexpr int kHintY = kMenuHintY;
constexpr int kUnderlineDrop = 2;  // under the pointed text
constexpr int kUnderlineHeight = 2;
constexpr float kWordsFontSpacing = 2.0f;
constexpr int kLessonHintOffsetY = 24;  // the lesson's keys over its letters

// Becomes true when a key changes the lesson and stays so until a lesson or a source is set or
// read.
bool lessonChanged = false;
LessonState* menuLesson = nullptr;
LessonState* (*lessonSource)() = nullptr;
// When not empty, stands in for the words line, both where it is drawn and where the mouse is
// tested.
std::string textLine;
bool menuOpen = false;
void (*optionsScreen)() = nullptr;
MenuTarget pointed = MenuTarget::kNone;

struct TargetBox {
    int x, y, width, height;
};

// Where each target is drawn, on the 800 x 600 screen.
TargetBox BoxOf(MenuTarget target, const std::string& paceLine, const std::string& wordsLine,
                int (*measure)(const char*, int)) {
    // These positions repeat the ones Menu_DrawScreen draws at, so a line moved there must be
    // moved here too. The prompt's box starts at 800 / 2 - 50 = 350 and 600 - 100 = 500.
    const int lineX = kScreenWidth / 2 - kPromptOffsetX;
    switch (target) {
        case MenuTarget::kStart:
            return {lineX, kScreenHeight - kPromptOffsetY, measure("PRESS ENTER!", kPromptFontSize),
                    kPromptFontSize};
        case MenuTarget::kPace:
            return {lineX, kScreenHeight - kPaceLineOffsetY,
                    measure(paceLine.c_str(), kPaceLineFontSize), kPaceLineFontSize};
        case MenuTarget::kWords:
            return {lineX, kScreenHeight - kWordsLineOffsetY,
                    measure(wordsLine.c_str(), kPaceLineFontSize), kPaceLineFontSize};
        case MenuTarget::kProgress:
        case MenuTarget::kOptions: {
            const char* hint =
                target == MenuTarget::kProgress ? kMenuProgressHint : kMenuOptionsHint;
            const int width = measure(hint, kPaceLineFontSize);
            const int line = target == MenuTarget::kProgress ? 0 : 2;
            return {kScreenWidth - kHintMargin - width, kHintY + line * kMenuHintLineHeight, width,
                    kPaceLineFontSize};
        }
        case MenuTarget::kNone:
            break;
    }
    return {0, 0, 0, 0};
}

int MeasureWithDefaultFont(const char* text, int fontSize) {
    return MeasureText(text, fontSize);
}

// The font for the keys and letters the lines name beyond raylib's own.
void LoadWordsFont() {
    // The old font goes first: this runs again when a lesson arrives, and overwriting the handle
    // would leave its texture loaded.
    if (wordsFontLoaded) {
        UnloadFont(wordsFont);
        wordsFontLoaded = false;
    }
    // LessonKeys opens letters without reloading the font, so the lesson's whole order goes in
    // here, not just the open letters.
    std::vector<int> shown = wordsKeys;
    if (menuLesson != nullptr) {
        shown.insert(shown.end(), menuLesson->order.begin(), menuLesson->order.end());
    }
    std::string keys;
    for (int key : shown) {
        keys += ResultsCard_KeyName(key);
    }
    wordsFontLoaded = ResultsCard_NeedsWordFont(keys);
    if (wordsFontLoaded) {
        wordsFont = Progress_LoadKeysFont(shown);
    }
}

// The lesson, read the first time Lesson is chosen: its letters are the
// list's, and the list is read then.
void TakeLesson() {
    // A lesson already held is kept with the player's changes. A source that answers null is asked
    // again at the next step in Lesson.
    if (menuLesson != nullptr || lessonSource == nullptr) {
        return;
    }
    menuLesson = lessonSource();
    lessonChanged = false;
    // Before Menu_Open the font is left alone, as raylib needs an open window to load one;
    // Menu_Open then loads it with these letters in.
    if (menuOpen) {
        LoadWordsFont();
    }
}

// Applies the lesson's keys for one frame; menuLesson must not be null. Opposite keys pressed
// together cancel out.
void LessonKeys(const MenuInput& input) {
    const int target = menuLesson->targetWpm;
    if (input.targetUp != input.targetDown) {
        Lesson_SetTarget(menuLesson,
                         target + (input.targetUp ? kLessonTargetStep : -kLessonTargetStep));
    }
    bool changed = menuLesson->targetWpm != target;
    if (input.focus) {
        Lesson_CycleFocus(menuLesson);
        changed = true;
    }
    if (input.openLetter != input.closeLetter) {
        // The lesson call stands before the || so that it runs even when something has changed
        // already; the other way round it would be skipped.
        changed = (input.openLetter ? Lesson_OpenNext(menuLesson) : Lesson_CloseLast(menuLesson)) ||
                  changed;
    }
    lessonChanged = lessonChanged || changed;
}

// Text over the plasma, with the shadow that keeps it readable.
void DrawShadowed(const char* text, int x, int y, Color colour) {
    DrawText(text, x + kPaceShadowOffset, y + kPaceShadowOffset, kPaceLineFontSize,
             kPaceShadowColor);
    DrawText(text, x, y, kPaceLineFontSize, colour);
}

// A line that may name letters beyond raylib's own font, which the words
// font then draws.
void DrawLine(const std::string& line, int x, int y, Color colour) {
    if (wordsFontLoaded && ResultsCard_NeedsWordFont(line)) {
        const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
        const auto size = static_cast<float>(kPaceLineFontSize);
        DrawTextEx(wordsFont, line.c_str(),
                   Vector2{at.x + kPaceShadowOffset, at.y + kPaceShadowOffset}, size,
                   kWordsFontSpacing, kPaceShadowColor);
        DrawTextEx(wordsFont, line.c_str(), at, size, kWordsFontSpacing, colour);
    } else {
        DrawShadowed(line.c_str(), x, y, colour);
    }
}

void Menu_DrawScreen(bool drawPixelBackground) {
    // The game's own screen, whatever the window's size.
    int width = kScreenWidth;
    int height = kScreenHeight;
    // Later calls paint over earlier ones, so the background comes first and the sound note, drawn
    // last, lies on top.
    Screen_BeginFrame();
    ClearBackground(Color{0, 0, 0, 255});
    if (drawPixelBackground) {
        Fx_PlasmaDrawPixel(width, height, frame);
    } else {
        Fx_Plasma(width, height, frame);
    }
    if (Menu_PromptVisible(menuFrameCount)) {
        DrawText("PRESS ENTER!", width / 2 - kPromptOffsetX, height - kPromptOffsetY,
                 kPromptFontSize, Color{230, 41, 55, 255});
    }
    // The pace stays put while the prompt blinks above it; a dark shadow keeps
    // it readable over the plasma's yellow bands.
    char paceLine[kPaceLineSize];
    Menu_PaceLine(paceLine, kPaceLineSize);
    const int paceX = width / 2 - kPromptOffsetX;
    const int paceY = height - kPaceLineOffsetY;
    DrawText(paceLine, paceX + kPaceShadowOffset, paceY + kPaceShadowOffset, kPaceLineFontSize,
             kPaceShadowColor);
    DrawText(paceLine, paceX, paceY, kPaceLineFontSize, kPaceLineColor);
    DrawLine(textLine.empty() ? Menu_WordsLine() : textLine, paceX, height - kWordsLineOffsetY,
             kWordsLineColor);
    DrawShadowed(kMenuHint, width - kHintMargin - MeasureText(kMenuHint, kPaceLineFontSize), kHintY,
                 kHintColor);
    for (int line = 1; line <= 2; ++line) {
        const char* hint = line == 1 ? kMenuSoundHint : kMenuKeySoundsHint;
        DrawShadowed(hint, width - kHintMargin - MeasureText(hint, kPaceLineFontSize),
                     kHintY + line * kMenuHintLineHeight, kHintColor);
    }
    const std::string lettersLine = Menu_LettersLine();
    if (!lettersLine.empty()) {
        // Over the letters, clear of the title, which covers the top right.
        DrawShadowed(kMenuLessonHint, kLettersLineX,
                     height - kLettersLineOffsetY - kLessonHintOffsetY, kHintColor);
        DrawLine(lettersLine, kLettersLineX, height - kLettersLineOffsetY, kWordsLineColor);
    }
    if (pointed != MenuTarget::kNone) {
        // The lines passed are the ones drawn above, so the width follows a change of pace or
        // words in the same frame. Under the prompt the line starts at 500 + 50 + 2 - 1 = 551.
        const TargetBox box =
            BoxOf(pointed, paceLine, textLine.empty() ? Menu_WordsLine() : textLine,
                  MeasureWithDefaultFont);
        DrawRectangle(box.x, box.y + box.height + kUnderlineDrop - 1, box.width, kUnderlineHeight,
                      kHintColor);
    }
    int titleX = width / 2 - kTitleOffsetX;
    DrawTextureEx(title, Vector2{static_cast<float>(titleX), 0}, kTitleRotation, kTitleScale,
                  Color{255, 255, 255, 255});
    SoundNote_Draw(kMenuSoundNoteY);
    Screen_EndFrame();
}
}  // namespace

Menu* main_menu = nullptr;

Menu* Menu_Init() {
    // calloc zeroes the memory, so count starts at 0 and Menu_ItemAdd fills from the first slot.
    auto* menu = static_cast<Menu*>(std::calloc(1, sizeof(Menu)));
    if (menu == nullptr) {
        std::printf("Error Trying to Allocate Menu!");
        return nullptr;
    }
    return menu;
}

Menu* Menu_Start(int x, int y) {
    Menu* menu = Menu_Init();
    if (menu == nullptr) {
        return nullptr;
    }
    menu->originX = x;
    menu->originY = y;
    menu->x = x;
    menu->y = y;
    return menu;
}

void Menu_ItemAdd(Menu* menu, int id, const char* name, void (*callback)(void*)) {
    if (menu == nullptr || menu->count >= kMenuMaxItems) {
        return;
    }
    MenuItem& item = menu->items[menu->count];
    item.id = id;
    // The zeroed field and the copy's limit of kMenuNameSize - 1 keep the name ended by a zero; a
    // longer one is cut.
    std::memset(item.name, 0, sizeof(item.name));
    std::strncpy(item.name, name, kMenuNameSize - 1);
    item.callback = callback;
    item.x = menu->originX;
    item.y = menu->originY;
    menu->count += 1;
}

void Menu_Update(Menu* menu) {
    if (menu == nullptr) {
        return;
    }
    menu->x = menu->originX;
    menu->y = menu->originY;
}

void Menu_Draw(const Menu* menu) {
    if (menu == nullptr) {
        return;
    }
    for (int slot = 0; slot < kMenuMaxItems; ++slot) {
        const MenuItem& item = menu->items[slot];
        DrawCircle(menu->x, menu->y, kItemCursorRadius, Color{230, 41, 55, 255});
        auto x = static_cast<float>(item.x);
        auto y = static_cast<float>(item.y * slot);
        DrawTextEx(menuFont, item.name, Vector2{x, y}, kItemFontSize, kItemSpacing,
                   Color{255, 255, 255, 255});
        DrawTextEx(menuFont, item.name, Vector2{x, y + 2}, kItemFontSize, kItemSpacing,
                   Color{0, 228, 48, 255});
    }
}

void menu_newgame_callback(void* /*data*/) {}

// Applies one frame's input without drawing and tells Menu_Frame what to do next. The counters
// move first, so a frame left by Enter is counted too, but no choice made in it is taken. Options
// wins over progress when both are asked for.
MenuStep Menu_Step(const MenuInput& input) {
    menuFrameCount += 1;
    frame += input.frameTime;
    // Enter ends the screen at once: this frame is neither finished nor drawn.
    if (input.enter) {
        return MenuStep::kLeave;
    }
    if (main_menu != nullptr) {
        if (input.up) {
            main_menu->y += kCursorStep;
        }
        if (input.down) {
            main_menu->y -= kCursorStep;
        }
    }
    // Left wins when both are pressed. Where Pace_Slower or Pace_Faster gives back the same step,
    // nothing counts as chosen.
    const int picked = input.left    ? Pace_Slower(paceStep)
                       : input.right ? Pace_Faster(paceStep)
                                     : paceStep;
    if (picked != paceStep) {
        paceStep = picked;
        paceChosen = true;
    }
    // Up goes on to the next choice, Down back; both at once, nowhere.
    if (input.up != input.down) {
        wordsMode = WordsMode_Next(wordsMode, input.up ? 1 : -1);
        wordsChosen = true;
    }
    // Tested after the mode has moved, so the lesson is read in the same step that reaches it, and
    // its keys work at once.
    if (wordsMode == WordsMode::kLesson) {
        TakeLesson();
        if (menuLesson != nullptr) {
            LessonKeys(input);
        }
    }
    std::printf("key %c", input.key);
    Menu_Update(main_menu);  // the cursor goes straight back to the origin
    if (input.options) {
        return MenuStep::kOptions;
    }
    return input.tab ? MenuStep::kProgress : MenuStep::kDraw;
}

// Whole blocks of 60 frames alternate: 0 to 59 show the prompt, 60 to 119 hide it, 120 shows it
// again.
bool Menu_PromptVisible(int64_t frameCount) {
    return (frameCount / kPromptBlinkFrames) % 2 == 0;
}

int64_t Menu_FrameCount() {
    return menuFrameCount;
}
float Menu_Phase() {
    return frame;
}

// Also puts the plasma back to its start, which Menu_Open does not: it zeroes the frame count
// alone.
void Menu_ResetScreen() {
    menuFrameCount = 0;
    frame = 0.0f;
}

void Menu_SetPace(int step, const ResultsBook* results) {
    paceStep = step;
    paceChosen = false;
    paceResults = results;
}

int Menu_Pace() {
    return paceStep;
}

bool Menu_PaceChosen() {
    return paceChosen;
}

void Menu_PaceLine(char* text, int size) {
    // A negative best means there is none to show; a best of 0 is still written. With 42 the line
    // ends in "best 42 WPM".
    const int best = paceResults == nullptr ? -1 : Results_Best(*paceResults, paceStep);
    if (best >= 0) {
        std::snprintf(text, static_cast<size_t>(size), "< PACE: %s >  best %d WPM",
                      Pace_Name(paceStep), best);
    } else {
        std::snprintf(text, static_cast<size_t>(size), "< PACE: %s >", Pace_Name(paceStep));
    }
}

// Call it before Menu_Open: the words font is not reloaded here, so later keys could lack their
// glyphs. The table is passed on to the progress screen.
void Menu_SetWords(WordsMode mode, const std::vector<int>& practiceKeys, const KeyTable* keys) {
    wordsMode = mode;
    wordsChosen = false;
    wordsKeys = practiceKeys;
    menuKeys = keys;
}

WordsMode Menu_WordsMode() {
    return wordsMode;
}

bool Menu_WordsChosen() {
    return wordsChosen;
}

std::string Menu_WordsLine() {
    std::string line = std::string("WORDS: ") + WordsMode_Name(wordsMode);
    if (wordsMode == WordsMode::kAll) {
        return line;
    }
    if (wordsMode == WordsMode::kLesson) {
        if (menuLesson == nullptr) {
            return line;
        }
        const int next = Lesson_NextLetter(*menuLesson);
        if (next != 0) {
            line += ", next " + Lesson_LettersText({next});
        } else {
            line += ", every letter open";
        }
        return line + ", target " + std::to_string(menuLesson->targetWpm) + " WPM";
    }
    if (wordsKeys.empty()) {
        return line + " (too few tries yet)";
    }
    for (int key : wordsKeys) {
        line += " " + ResultsCard_KeyName(key);
    }
    return line;
}

void Menu_SetTextLine(const std::string& line) {
    textLine = line;
}

void Menu_SetLesson(LessonState* lesson) {
    menuLesson = lesson;
    lessonSource = nullptr;
    lessonChanged = false;
}

// With now false the source waits until a step finds Lesson chosen, so a player who never goes
// there does not wait for the reading.
void Menu_SetLessonSource(LessonState* (*source)(), bool now) {
    menuLesson = nullptr;
    lessonSource = source;
    lessonChanged = false;
    if (now) {
        TakeLesson();
    }
}

bool Menu_LessonChanged() {
    return lessonChanged;
}

std::string Menu_LettersLine() {
    // Empty tells Menu_DrawScreen to leave out both this line and the lesson's hint above it.
    if (wordsMode != WordsMode::kLesson || menuLesson == nullptr) {
        return "";
    }
    std::string line =
        "LETTERS: " + Lesson_LettersShort(menuLesson->open, kLettersShownMax, kLettersShownFirst);
    const int focus = Lesson_Focus(*menuLesson);
    if (focus != 0) {
        line += "  focus " + Lesson_LettersText({focus});
    }
    return line;
}

// Loads fonts and a texture, so raylib's window must be open already. menuOpen is set last, after
// which TakeLesson reloads the words font itself.
void Menu_Open() {
    menuFont = FontFile_Load("res/hippie.ttf");
    main_menu = Menu_Start(kScreenWidth / 2, kScreenHeight / 2);
    Menu_ItemAdd(main_menu, 0, "New Game", menu_newgame_callback);
    Menu_ItemAdd(main_menu, 1, "Quit", nullptr);
    menuFrameCount = 0;
    title = LoadTexture("res/title.png");
    LoadWordsFont();
    menuOpen = true;
}

bool Menu_Frame(const MenuInput& input, bool drawPixelBackground) {
    const MenuStep step = Menu_Step(input);
    // Taken before the step is looked at, so a sound key pressed in the frame that leaves still
    // counts.
    SoundNote_Take(input.sound);
    if (step == MenuStep::kLeave) {
        return false;
    }
    if (step == MenuStep::kProgress) {
        // The lesson's letters in its footer while Lesson is chosen.
        const bool lesson = wordsMode == WordsMode::kLesson && menuLesson != nullptr;
        // Set on every visit: the empty list clears letters left from an earlier one.
        Progress_SetLesson(lesson ? menuLesson->open : std::vector<int>{}, 0);
        // Whatever ends the progress screen brings the menu back.
        Progress_Loop(paceResults, menuKeys, paceStep);
        // A frame of the menu before its next input: the key that ended
        // the progress screen is down in this frame still.
        Menu_DrawScreen(drawPixelBackground);
        return true;
    }
    if (step == MenuStep::kOptions && optionsScreen != nullptr) {
        optionsScreen();
    }
    Menu_DrawScreen(drawPixelBackground);
    return true;
}

void Menu_Close() {
    menuOpen = false;
    UnloadFont(menuFont);
    // The flag is cleared with the font, so a later Menu_Open does not unload it a second time.
    if (wordsFontLoaded) {
        UnloadFont(wordsFont);
        wordsFontLoaded = false;
    }
}

MenuInput Menu_ReadInput() {
    MenuInput input{};
    input.frameTime = GetFrameTime();
    input.key = GetKeyPressed();
    input.enter = IsKeyPressed(KEY_ENTER);
    input.up = IsKeyPressed(KEY_UP);
    input.down = IsKeyPressed(KEY_DOWN);
    input.left = IsKeyPressed(KEY_LEFT);
    input.right = IsKeyPressed(KEY_RIGHT);
    input.tab = IsKeyPressed(KEY_TAB);
    input.sound = SoundNote_ReadKey();
    input.targetUp = IsKeyPressed(KEY_PAGE_UP);
    input.targetDown = IsKeyPressed(KEY_PAGE_DOWN);
    input.focus = IsKeyPressed(KEY_HOME);
    input.openLetter = IsKeyPressed(KEY_INSERT);
    input.closeLetter = IsKeyPressed(KEY_DELETE);
    input.options = IsKeyPressed(KEY_O);
    // The lines are built from the state before this step, as the player last saw them, so the
    // boxes match the picture that was clicked.
    char paceLine[kPaceLineSize];
    Menu_PaceLine(paceLine, kPaceLineSize);
    const std::string wordsLine = textLine.empty() ? Menu_WordsLine() : textLine;
    const Vector2 mouse = Screen_Mouse();
    pointed = Menu_TargetAt(mouse, paceLine, wordsLine, MeasureWithDefaultFont);
    Menu_MouseInput(pointed, IsMouseButtonPressed(MOUSE_BUTTON_LEFT), GetMouseWheelMove(), mouse.x,
                    paceLine, MeasureWithDefaultFont, &input);
    return input;
}

// Returns the first box that holds the point. Left and top edges belong to it, right and bottom do
// not: a box at 350 and 200 wide takes 350 to just under 550.
MenuTarget Menu_TargetAt(Vector2 point, const std::string& paceLine, const std::string& wordsLine,
                         int (*measure)(const char*, int)) {
    const MenuTarget targets[] = {MenuTarget::kStart, MenuTarget::kPace, MenuTarget::kWords,
                                  MenuTarget::kProgress, MenuTarget::kOptions};
    for (const MenuTarget target : targets) {
        const TargetBox box = BoxOf(target, paceLine, wordsLine, measure);
        if (point.x >= static_cast<float>(box.x) &&
            point.x < static_cast<float>(box.x + box.width) &&
            point.y >= static_cast<float>(box.y) &&
            point.y < static_cast<float>(box.y + box.height)) {
            return target;
        }
    }
    return MenuTarget::kNone;
}

// Turns the mouse into the key presses it stands for, so Menu_Step needs no mouse of its own.
// Fields are or-ed, never cleared, so a key pressed in the same frame stays.
void Menu_MouseInput(MenuTarget target, bool click, float wheel, float pointX,
                     const std::string& paceLine, int (*measure)(const char*, int),
                     MenuInput* input) {
    // Away from the player is faster, and the next words.
    const bool up = wheel > 0;
    const bool down = wheel < 0;
    switch (target) {
        case MenuTarget::kStart:
            input->enter = input->enter || click;
            break;
        case MenuTarget::kPace: {
            // The pace box does not use the words line, so an empty one will do. At 350 and 200
            // wide it splits at 450: a click at 449 is slower, at 450 faster.
            const TargetBox box = BoxOf(target, paceLine, "", measure);
            const bool leftHalf = pointX < static_cast<float>(box.x) + box.width / 2.0f;
            input->left = input->left || (click && leftHalf) || down;
            input->right = input->right || (click && !leftHalf) || up;
            break;
        }
        case MenuTarget::kWords:
            input->up = input->up || click || up;
            input->down = input->down || down;
            break;
        case MenuTarget::kProgress:
            input->tab = input->tab || click;
            break;
        case MenuTarget::kOptions:
            input->options = input->options || click;
            break;
        case MenuTarget::kNone:
            break;
    }
}

void Menu_SetOptionsScreen(void (*run)()) {
    optionsScreen = run;
}

void Menu_Loop() {
    Menu_Open();
    // Both ways out, a closed window and Enter, reach Menu_Close.
    while (!Window_ShouldClose()) {
        if (!Menu_Frame(Menu_ReadInput())) {
            break;
        }
    }
    Menu_Close();
}
