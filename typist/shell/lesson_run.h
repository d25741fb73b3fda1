// This run's lesson: read from the lesson file for the word list before the
// menu, changed by the menu's keys and by games that open a letter, and
// written back after each change.
#pragma once
#include <string>
#include <vector>

#include "records/key_stats.h"
#include "words/dict.h"
#include "words/lesson.h"

// Reads the list's lesson; warnings for the console go to *warnings.
void LessonRun_Prepare(const std::string& listName, const Dictionary* dt,
                       std::vector<std::string>* warnings);
LessonState* LessonRun_State();
// Writes the lesson as it stands (a letter closed by hand stays closed).
void LessonRun_Save(std::vector<std::string>* warnings);
// After a recorded lesson game: opens the next letter when the totals say
// every open letter is ready, and writes the lesson. The letter, or 0.
int LessonRun_AfterGame(const KeyTable& totals, std::vector<std::string>* warnings);
