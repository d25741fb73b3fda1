/*
 * Turns a lesson record into a four-field row and back, and keeps one such row per word list in a
 * row file. Loading reads the file, looks the row up by the list's field-safe name and parses it.
 * Saving passes a callback that merges the record with the row it is handed, so letters already
 * there are kept unless the caller closed them. Both directions share one row format, so a change
 * to the writer needs the same change in the parser.
 */
#include "records/lesson_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "records/row_file.h"

namespace {
constexpr const char* kNoFocus = "-";
constexpr int kLastCodePoint = 0x10FFFF;
constexpr int kCodePointTextSize = 16;
constexpr int kLetterFieldChars = 7;  // "U+0065 "
constexpr size_t kMaxLettersField = static_cast<size_t>(kLessonMaxLetters) * kLetterFieldChars;
constexpr long long kMinTarget = 1;
constexpr long long kMaxTarget = 1000;

std::string CodePoint(int character) {
    char text[kCodePointTextSize];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

bool ParseCodePoint(const std::string& text, int* character) {
    // "U+" and four to six capital hex digits. The digits are checked first because strtol would
    // also take a sign or spaces, or stop quietly at a stray character.
    if (text.size() < 6 || text.size() > 8 || text.compare(0, 2, "U+") != 0 ||
        text.find_first_not_of("0123456789ABCDEF", 2) != std::string::npos) {
        return false;
    }
    const long value = std::strtol(text.c_str() + 2, nullptr, 16);
    // Zero is refused because a focus of 0 means none chosen.
    if (value <= 0 || value > kLastCodePoint) {
        return false;
    }
    *character = static_cast<int>(value);
    return true;
}

}  // namespace

std::vector<std::string> LessonFile_Row(const LessonRecord& record) {
    std::string letters;
    for (int letter : record.letters) {
        letters += (letters.empty() ? "" : " ") + CodePoint(letter);
    }
    return {RowFile_FieldSafe(record.list), letters,
            record.focus == 0 ? std::string(kNoFocus) : CodePoint(record.focus),
            std::to_string(record.targetWpm)};
}

bool LessonFile_ParseRow(const std::vector<std::string>& row, LessonRecord* record) {
    // The column count is tested first, which makes the indexing of row[1] to row[3] below valid.
    if (static_cast<int>(row.size()) != kLessonColumns || row[1].size() > kMaxLettersField) {
        return false;
    }
    // Filled aside and copied out at the end, so a damaged row leaves the caller's record
    // untouched.
    LessonRecord parsed;
    parsed.list = row[0];
    size_t start = 0;
    // With "U+0061 U+0062" the first piece ends at 6, the next starts at 7 and ends at 13, the
    // field's size, and start 14 ends the loop. An empty field opens no letters; two spaces in a
    // row make an empty piece, which fails the row.
    while (start < row[1].size()) {
        size_t space = row[1].find(' ', start);
        if (space == std::string::npos) {
            space = row[1].size();
        }
        int letter = 0;
        if (!ParseCodePoint(row[1].substr(start, space - start), &letter)) {
            return false;
        }
        if (std::find(parsed.letters.begin(), parsed.letters.end(), letter) ==
            parsed.letters.end()) {
            parsed.letters.push_back(letter);
        }
        start = space + 1;
    }
    if (row[2] != kNoFocus && !ParseCodePoint(row[2], &parsed.focus)) {
        return false;
    }
    long long target = 0;
    if (!RowFile_Number(row[3], 0, kMaxTarget, &target)) {
        return false;
    }
    // 0 is accepted because it is what a record without a target writes.
    parsed.targetWpm = target < kMinTarget ? 0 : static_cast<int>(target);
    *record = parsed;
    return true;
}

bool LessonFile_Load(const std::string& path, const std::string& list, LessonRecord* record,
                     std::string* warning) {
    RowFile file;
    std::string error;
    if (!RowFile_Read(path, kLessonHeader, kLessonColumns, &file, &error)) {
        *warning = "TYPIST: cannot read \"" + path + "\" (" + error + "), the lesson starts over";
        return false;
    }
    if (!file.ours) {
        *warning = "TYPIST: \"" + path + "\" is not a lesson file, it is left alone";
        return false;
    }
    // Not fatal: the list's own row may still be whole. If that one turns out damaged, its warning
    // replaces this one.
    if (file.damaged > 0) {
        *warning =
            "TYPIST: \"" + path + "\": " + std::to_string(file.damaged) + " damaged lines skipped";
    }
    const RowFields* row = RowFile_Find(file, RowFile_FieldSafe(list));
    if (row == nullptr) {
        return false;
    }
    if (!LessonFile_ParseRow(*row, record)) {
        *warning =
            "TYPIST: \"" + path + "\": the lesson of \"" + list + "\" is damaged, it starts over";
        return false;
    }
    return true;
}

bool LessonFile_Save(const std::string& path, const LessonRecord& record,
                     const std::vector<int>& closed, std::string* warning) {
    std::string error;
    const bool saved = RowFile_Write(
        path, kLessonHeader, kLessonColumns, RowFile_FieldSafe(record.list),
        [&](const RowFields* current) {
            // The record's own focus and target win; only letters are taken from the row there.
            // With a and b in the record, b, c and d in the row and d closed, the result is a, b,
            // c. A row that does not parse adds nothing and is replaced.
            LessonRecord merged = record;
            LessonRecord there;
            if (current != nullptr && LessonFile_ParseRow(*current, &there)) {
                for (int letter : there.letters) {
                    const bool have = std::find(merged.letters.begin(), merged.letters.end(),
                                                letter) != merged.letters.end();
                    const bool shut =
                        std::find(closed.begin(), closed.end(), letter) != closed.end();
                    if (!have && !shut) {
                        merged.letters.push_back(letter);
                    }
                }
            }
            return LessonFile_Row(merged);
        },
        kLessonMaxLists, &error);
    if (!saved) {
        *warning =
            "TYPIST: cannot write \"" + path + "\" (" + error + "), the lesson is not remembered";
    }
    return saved;
}
