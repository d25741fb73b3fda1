// Which words a game draws from, remembered between runs as the pace is:
// all words of the list, words that practise the player's weak keys, or
// the lesson's letters (words/lesson.h).
#pragma once
#include <array>
#include <string>

enum class WordsMode { kAll, kWeakKeys, kLesson };
// In the order the menu's Up and Down go through them.
constexpr std::array<WordsMode, 3> kWordsModes = {WordsMode::kAll, WordsMode::kWeakKeys,
                                                  WordsMode::kLesson};

constexpr const char* kWordsModeFileName = "words_mode.txt";

// The mode's name, as the menu, the file and the results file write it.
const char* WordsMode_Name(WordsMode mode);
// The same in the player's language, as the menu shows it.
const char* WordsMode_ShownName(WordsMode mode);
// The mode after (direction 1) or before (-1) this one, round again.
WordsMode WordsMode_Next(WordsMode mode, int direction);
// The remembered mode in the file at path: All when there is no file; also
// All, with a warning for the console, when the file names no mode.
WordsMode WordsMode_Load(const std::string& path, std::string* warning);
// Writes the mode's name as the file's one line, beside and renamed over the
// old one; false when it cannot be written.
bool WordsMode_Save(const std::string& path, WordsMode mode);
