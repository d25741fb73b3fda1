// This run's text (--text FILE): read before the first game, its words
// given in order game after game, the missed words played again on Enter,
// and the place kept in the text places file after each game.
#pragma once
#include <string>
#include <vector>

#include "shell/command_line.h"

// Reads the text; false when there is none to play (no --text, or a file
// without a word, with a warning). Warnings go to *warnings.
bool TextRun_Prepare(const TypistOptions& options, std::vector<std::string>* warnings);
bool TextRun_Active();
// Sets the game's words: the missed words of the last game when there are
// any, otherwise the text from its place (from the start once finished).
void TextRun_StartGame();
// After the game: keeps the place (not after a game of missed words). The
// word on the screen when the game ended is not missed: the text goes on
// from it.
struct TextRunResult {
    std::string name;                 // the text's file name
    bool replay = false;              // the game played the missed words again
    int words = 0;                    // words of what was played
    int first = 0;                    // the text's word the game began at, from 0
    int place = 0;                    // where the next game of the text begins
    bool finished = false;            // the game reached the text's end
    std::vector<std::string> missed;  // in the order they escaped
};
TextRunResult TextRun_EndGame(std::vector<std::string>* warnings);
