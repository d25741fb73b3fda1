// "lesson.tsv" beside the results file: for each word list, the letters its
// lesson has opened, the letter the player focused and the target speed.
// Letters are written as code points ("U+0065"), as the keys file writes
// them, so any script reads back as it was. Two games on one list at once
// keep each other's letters: a letter opened in either stays open, unless
// the player closed it by hand.
#pragma once
#include <string>
#include <vector>

constexpr const char* kLessonFileName = "lesson.tsv";
constexpr const char* kLessonHeader = "list\tletters\tfocus\ttarget";
constexpr int kLessonColumns = 4;
// Lists remembered at most; the one played longest ago goes first.
constexpr int kLessonMaxLists = 64;
// No script has more letters than this; a longer field is not ours.
constexpr int kLessonMaxLetters = 512;

struct LessonRecord {
    std::string list;          // the word list's file name, as the game was given it
    std::vector<int> letters;  // open letters, case folded
    int focus = 0;             // 0: none chosen
    int targetWpm = 0;         // 0: none chosen
};

// The list's row of the file at path; false (and the record left alone)
// when there is none. *warning names a file that could not be read or is
// not ours, or a damaged row.
bool LessonFile_Load(const std::string& path, const std::string& list, LessonRecord* record,
                     std::string* warning);
// Writes the list's row, merged with the row there now: its letters stay
// open except those in `closed`. False, with *warning, when it cannot.
bool LessonFile_Save(const std::string& path, const LessonRecord& record,
                     const std::vector<int>& closed, std::string* warning);
// The row's fields, and back; false for a damaged row.
std::vector<std::string> LessonFile_Row(const LessonRecord& record);
bool LessonFile_ParseRow(const std::vector<std::string>& row, LessonRecord* record);
