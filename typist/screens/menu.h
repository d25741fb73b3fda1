// The menu screen before play: the plasma, the tilted title and a blinking
// "PRESS ENTER!". Enter (or a close request) leaves it and the game begins.
// The record's items are kept but neither drawn nor chosen on this screen.
#pragma once
#include <raylib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/key_stats.h"
#include "records/words_mode.h"
#include "sound/sound_rules.h"
#include "words/lesson.h"

constexpr int kMenuMaxItems = 12;
constexpr int kMenuNameSize = 56;

struct MenuItem {
    int id;
    char name[kMenuNameSize];  // NUL-terminated, cut to 55 characters
    void (*callback)(void*);
    int x, y;  // the menu's origin when the item was added
};

struct Menu {
    MenuItem items[kMenuMaxItems];
    int x, y;              // cursor
    int originX, originY;  // where the menu was created
    int count;             // items added
};

// Created by Menu_Loop and kept to the end of the process.
extern Menu* main_menu;

Menu* Menu_Init();
Menu* Menu_Start(int x, int y);
void Menu_ItemAdd(Menu* menu, int id, const char* name, void (*callback)(void*));
void Menu_Update(Menu* menu);
void Menu_Draw(const Menu* menu);
void menu_newgame_callback(void* data);
void Menu_Loop();

// What one menu frame reads from the library.
struct MenuInput {
    float frameTime;  // seconds since the last frame
    int key;          // from the pressed-key queue, 0 for none
    bool enter;       // Enter went down this frame
    bool up;
    bool down;
    bool left;   // a slower pace
    bool right;  // a faster pace
    bool tab;    // the progress screen
    // In Lesson: the target speed (Page Up, Page Down), the focus (Home),
    // a letter opened or closed by hand (Insert, Delete).
    bool targetUp;
    bool targetDown;
    bool focus;
    bool openLetter;
    bool closeLetter;
    SoundKey sound = SoundKey::kNone;  // M, - or +, K: the sound
    bool options = false;              // O: the options screen
};
enum class MenuStep { kDraw, kLeave, kProgress, kOptions };

// What the mouse points at on the menu: the prompt (a click starts), the
// pace line (a click on its left half is slower, on its right half faster;
// the wheel too), the words line (a click or the wheel switches), and the
// hints "Tab: progress" and "O: options" (a click opens them).
enum class MenuTarget { kNone, kStart, kPace, kWords, kProgress, kOptions };
// measure gives a text's width at a font size, as raylib's MeasureText.
MenuTarget Menu_TargetAt(Vector2 point, const std::string& paceLine, const std::string& wordsLine,
                         int (*measure)(const char*, int));
// The mouse's part of a frame's input: a click or the wheel on a target
// sets the keys it stands for.
void Menu_MouseInput(MenuTarget target, bool click, float wheel, float pointX,
                     const std::string& paceLine, int (*measure)(const char*, int),
                     MenuInput* input);
// The screen that O opens, run by the shell (it knows the command line).
void Menu_SetOptionsScreen(void (*run)());

// The screen's pieces, so that the benchmark can run its frames: Menu_Open
// loads and creates, Menu_Frame runs one frame (false when the screen ends,
// without drawing that frame), Menu_Close unloads the menu font.
void Menu_Open();
bool Menu_Frame(const MenuInput& input, bool drawPixelBackground = false);
void Menu_Close();
// This frame's input from the library, as Menu_Loop reads it.
MenuInput Menu_ReadInput();

// One frame's update: counts the frame, grows the plasma phase, and leaves on
// Enter before anything else; otherwise moves the cursor, picks a slower or
// faster pace on Left or Right, the other words on Up or Down, writes
// "key %c" and returns the cursor to the origin. Tab asks for the progress
// screen, which Menu_Frame shows until the player comes back.
MenuStep Menu_Step(const MenuInput& input);
// The prompt blinks one second on, one second off, counted in frames.
bool Menu_PromptVisible(int64_t frameCount);
int64_t Menu_FrameCount();
float Menu_Phase();
void Menu_ResetScreen();

// The pace line under the prompt: the pace the game will start at, which
// Left and Right change, and the best result recorded at it.
struct ResultsBook;
// Before the screen runs: the pace to offer first (remembered, or from the
// command line) and the results to show bests from (none: no best shown).
void Menu_SetPace(int step, const ResultsBook* results);
int Menu_Pace();
// True when the player picked the pace on this screen.
bool Menu_PaceChosen();
// "< PACE: name >", with "  best N WPM" after it when a game was recorded at
// the pace.
void Menu_PaceLine(char* text, int size);
constexpr int kPaceLineFontSize = 20;
constexpr int kPaceLineOffsetY = 45;  // from the bottom, under the prompt

// The words line under the pace line: all words, or the weak keys'. Up and
// Down switch it; the practice keys are the player's weakest over all games,
// none when too few were tried.
void Menu_SetWords(WordsMode mode, const std::vector<int>& practiceKeys, const KeyTable* keys);
WordsMode Menu_WordsMode();
// True when the player switched the words on this screen.
bool Menu_WordsChosen();
// "WORDS: All", "WORDS: Weak keys Q W E", or that there are too few tries.
std::string Menu_WordsLine();
constexpr int kWordsLineOffsetY = 22;  // from the bottom, under the pace line
// The corner hint that names the screen's other keys.
constexpr const char* kMenuHint = "Up/Down: words   Tab: progress";
// The sound keys, under the other keys' hint (two short lines, clear of the
// title and of the plasma's left side).
constexpr const char* kMenuSoundHint = "M: mute   -/+: volume";
constexpr const char* kMenuKeySoundsHint = "K: key sounds   O: options";
// The hints' last words, which a click opens.
constexpr const char* kMenuProgressHint = "Tab: progress";
constexpr const char* kMenuOptionsHint = "O: options";
constexpr int kMenuHintMargin = 10;  // from the right edge
constexpr int kMenuHintY = 8;
constexpr int kMenuHintLineHeight = 24;
constexpr const char* kMenuLessonHint = "PgUp/PgDn: target  Home: focus  Ins/Del: letter";

// With a text to type (--text), the line that stands for the words line:
// "TEXT: alice.txt, word 41 of 112"; empty for none.
void Menu_SetTextLine(const std::string& line);

// The lesson the Lesson words play (null: no lesson to offer); the menu's
// keys change it in place.
void Menu_SetLesson(LessonState* lesson);
// The same, read from source the first time the menu's Lesson is chosen
// (now: at once), since reading it reads the word list.
void Menu_SetLessonSource(LessonState* (*source)(), bool now);
// True when the player changed the lesson on this screen.
bool Menu_LessonChanged();
// In Lesson, the line over the prompt: "LETTERS: E N I A R L  focus K";
// empty in the other modes. A long alphabet shows its first and newest
// letters around "...".
std::string Menu_LettersLine();
constexpr int kLettersLineOffsetY = 128;  // from the bottom, over the prompt
constexpr int kLettersLineX = 20;
// Letters shown in full; more are cut to the first and the newest.
constexpr int kLettersShownMax = 24;
constexpr int kLettersShownFirst = 4;
