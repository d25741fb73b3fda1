/*
 * Keeps one lesson in memory and writes it to the lesson file under its list's name. Prepare comes
 * first, since it sets that name and the letters the next save is compared with. Callers change
 * the lesson through the pointer from State, and Save works out what was closed.
 */
#include "shell/lesson_run.h"

#include <algorithm>

#include "records/lesson_file.h"
#include "records/storage.h"

namespace {
std::string list;
LessonState lesson;
// The letters open when the lesson was last read or written: those no
// longer open were closed by the player's hand.
std::vector<int> lastOpen;
bool warnedOnce = false;
}  // namespace

void LessonRun_Prepare(const std::string& listName, const Dictionary* dt,
                       std::vector<std::string>* warnings) {
    list = listName;
    LessonRecord record;
    std::string warning;
    LessonFile_Load(Storage_Path(kLessonFileName), list, &record, &warning);
    if (!warning.empty()) {
        warnings->push_back(warning);
    }
    lesson = Lesson_Start(Lesson_LetterOrder(dt), record.letters, record.focus,
                          record.targetWpm > 0 ? record.targetWpm : kLessonDefaultTargetWpm);
    lastOpen = lesson.open;
}

LessonState* LessonRun_State() {
    // The address never changes; a later Prepare replaces the lesson behind it.
    return &lesson;
}

void LessonRun_Save(std::vector<std::string>* warnings) {
    // If a, b and c were open before and a, c and d are now, closed holds just b.
    std::vector<int> closed;
    for (int letter : lastOpen) {
        if (std::find(lesson.open.begin(), lesson.open.end(), letter) == lesson.open.end()) {
            closed.push_back(letter);
        }
    }
    LessonRecord record;
    record.list = list;
    record.letters = lesson.open;
    record.focus = lesson.focus;
    record.targetWpm = lesson.targetWpm;
    std::string warning;
    // Every call tries to write, but only the first failure adds a warning.
    if (!LessonFile_Save(Storage_Path(kLessonFileName), record, closed, &warning) && !warnedOnce) {
        warnedOnce = true;
        warnings->push_back(warning);
    }
    lastOpen = lesson.open;
}

int LessonRun_AfterGame(const KeyTable& totals, std::vector<std::string>* warnings) {
    const int joined = Lesson_Advance(&lesson, totals);
    if (joined != 0) {
        LessonRun_Save(warnings);
    }
    return joined;
}
