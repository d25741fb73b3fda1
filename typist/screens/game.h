// The game screen: starts the game after the menu and runs its frames, the
// rules first, then the lava lamp, the particles, the word and the score.
#pragma once
#include <raylib.h>

#include <string>
#include <vector>

#include "look/fx.h"

constexpr const char* kGameFontFile = "res/hippie.ttf";

// Both set up by main at start-up and released at shutdown.
extern Font gameFont;
extern Palette pallete;

// Starts the game (word list, pool, first word) and creates the rain pool.
// Without options: the list "words" and the first level row's step.
// Words whose characters the game font must hold besides the list's (a
// text's); before Game_Start.
void Game_AddFontWords(const std::vector<std::string>& words);
void Game_Start(const char* wordsFile = "words", int step = 0);
// The characters the game font is loaded with for a list: the list's, a
// text's (Game_AddFontWords) and the score's own word in the player's
// language.
struct Dictionary;
std::vector<int> Game_FontCodepoints(const Dictionary* dict);
// A new game after one has ended, with the word list already loaded: score
// 0, a new pool, the first word at its place, no particles.
void Game_Restart(int step);
// One frame; the DrawPixel background is there for the benchmark only.
void Game_Frame(bool drawPixelBackground = false);
// The width of the current word in the game font.
float Game_WordWidth();
void Game_DrawWord();
void Game_DrawScore();
