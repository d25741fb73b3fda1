// Which words a game draws from, remembered between runs as the pace is:
// all words of the list, or words that practise the player's weak keys.
#pragma once
#include <string>

enum class WordsMode { kAll, kWeakKeys };

constexpr const char* kWordsModeFileName = "words_mode.txt";

// The mode's name, as the menu, the file and the results file write it.
const char* WordsMode_Name(WordsMode mode);
// The remembered mode in the file at path: All when there is no file; also
// All, with a warning for the console, when the file names no mode.
WordsMode WordsMode_Load(const std::string& path, std::string* warning);
// Writes the mode's name as the file's one line, beside and renamed over the
// old one; false when it cannot be written.
bool WordsMode_Save(const std::string& path, WordsMode mode);
