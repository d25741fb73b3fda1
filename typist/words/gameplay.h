// The rules of the typing game: one word at a time slides in from the right,
// typed letters are matched in order, completed words score, escaped words
// are replaced. No drawing here; game.cpp draws what these records hold.
#pragma once
#include <raylib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "look/particles.h"
#include "words/dict.h"
#include "words/textdata.h"

constexpr int kPoolWords = 18;
constexpr int kKeyInputSize = 256;
constexpr int kScoreColors = 5;
constexpr int kLevelRows = 4;
constexpr int kFirstWordX = 750;
constexpr int kWordRestartX = 800;  // the window's width
constexpr int kPointsPerWord = 100;
constexpr float kWordFontSize = 45.0f;
constexpr float kWordSpacing = 3.0f;
constexpr float kScoreFontSize = 29.0f;
constexpr float kScoreSpacing = 3.0f;
constexpr int kWordShadowOffset = 2;  // the red layer lies this much below the white
// A word is drawn as one line of the game font at kWordFontSize (its line
// feed ends it, so nothing comes below), its red layer kWordShadowOffset
// lower. The lowest top keeps all of that inside the window.
constexpr int kWordAreaHeight = 600;  // the window's height
constexpr int kWordDrawnHeight = static_cast<int>(kWordFontSize) + kWordShadowOffset;
constexpr int kWordMaxY = kWordAreaHeight - kWordDrawnHeight;

struct LevelConfig {
    int step;       // pixels the word moves left per frame
    int reserved1;  // carried by the rows; nothing reads them
    int reserved2;
};

struct Gameplay {
    char** words;               // the pool of kPoolWords words drawn at game start
    TextData* word;             // the current word
    int score;                  // completed words
    const LevelConfig* config;  // current level row
    int level;                  // its index
};

// What the last Gameplay_Update did, for the sounds: the key it took, right
// or wrong, and what became of the word.
struct GameEvents {
    bool keyAccepted;
    bool keyWrong;
    int lettersTyped;  // after an accepted key: the word's characters typed so far
    bool wordCompleted;
    bool wordEscaped;
};

// All created by Gameplay_InitNewGame (RainKZ_BG by Game_Start) and kept to
// the end of the process.
extern Gameplay gameplay;
extern Dictionary* dt;
extern char key_input[kKeyInputSize];
extern int color_index;
extern int64_t frameCounter;
extern Particle* RainKZ_BG;
extern GameEvents gameEvents;
extern const Color color_transition[kScoreColors];
extern const LevelConfig level_config[kLevelRows];

// Loads the word list, "words" unless the player named another (or the
// built-in list, with a warning, when it holds no complete line), draws the
// pool and places the first word.
// Loads the list as Gameplay_InitNewGame does, once: a lesson reads its
// letters before the menu shows.
void Gameplay_LoadList(const char* wordsFile = "words");
void Gameplay_InitNewGame(const char* wordsFile = "words");
// The keys the practice mode draws for (case-folded code points); none for
// all words. Read by every draw of a pool from then on.
void Gameplay_SetPractice(const std::vector<int>& keys);
const std::vector<int>& Gameplay_Practice();
// A lesson's open letters and focus (0: none); while on, pools are the
// lesson's (lesson_pool.h) rather than the practice keys'.
void Gameplay_SetLesson(bool on, const std::vector<int>& open = {}, int focus = 0);
// The keys the last pool was drawn for: of the practice keys, those some word
// of the list holds; none when the pool was drawn from all words (no practice
// keys, or no word that holds one).
const std::vector<int>& Gameplay_PoolPractised();
// Where a text's words come from, in order, instead of the pool: next gives
// the next word (false after the last), done hears what became of the word
// on the screen (typed, or escaped). Null: the pool, as always.
struct WordSource {
    bool (*next)(std::string* word);
    void (*done)(bool typed);
};
void Gameplay_SetWordSource(const WordSource* source);
// The source's first word on the screen, where a game's first word starts;
// called after the game is set up.
void Gameplay_TakeSourceWord();
// True once the source has no word left for the screen: the game is over.
bool Gameplay_SourceEnded();
// A pool of kPoolWords words from the list, for the practice keys if any.
char** Gameplay_DrawPool();
// "POOL: " and the game's words, tab between them, when a game begins, so
// that whoever reads the output sees what the game draws from.
void Gameplay_AnnouncePool();
// The player's own pace: the current level row with its step replaced.
void Gameplay_SetStep(int step);
void GameplayResetWord(Gameplay* game);
void Gameplay_InitLevel(int level);
int Gameplay_CheckTextBound(Gameplay* game);

// One frame of the rules, in the game loop's order: count the frame, escape
// test, the typed character (a code point, 0 for none; control characters
// are ignored), completion, particle upkeep, movement and
// the score-colour counter. wordWidth is the current word's width in the game
// font, measured by the caller before the update.
void Gameplay_Update(int key, float wordWidth);
// The score colour of this frame.
Color Gameplay_ScoreColor();
// "Score %d" with the points (completed words times 100).
void Gameplay_ScoreText(char* text, int size);
