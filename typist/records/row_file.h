// The small files of rows that typist keeps one row per thing in (a lesson
// per word list, a place per text): a header naming the columns, then rows
// of tab-separated fields keyed by their first field. Two games writing one
// at once each keep the other's rows: the file is read again, under its lock,
// and only the writer's own row is replaced.
#pragma once
#include <functional>
#include <string>
#include <vector>

using RowFields = std::vector<std::string>;

struct RowFile {
    bool ours = true;  // false: the file starts with another header
    int damaged = 0;   // lines with the wrong number of fields, skipped
    std::vector<RowFields> rows;
};

// The rows of text under header; rows without exactly `columns` fields are
// damaged. An empty text is an empty file of ours.
RowFile RowFile_Parse(const std::string& text, const char* header, int columns);
std::string RowFile_Format(const RowFile& file, const char* header);
// The row keyed `key`; null when there is none.
const RowFields* RowFile_Find(const RowFile& file, const std::string& key);
// Puts the row in place of the one with its key, or adds it; at most
// maxRows are kept, the longest untouched going first.
void RowFile_Put(RowFile* file, const RowFields& row, int maxRows);
// The text as one field: a tab or line end in it would split the row.
std::string RowFile_FieldSafe(std::string text);
// A whole number field within [low, high]; false otherwise.
bool RowFile_Number(const std::string& field, long long low, long long high, long long* value);

// Reads the file at path: a missing file is empty, anything that is not a
// plain file is refused unopened (*error says why, false).
bool RowFile_Read(const std::string& path, const char* header, int columns, RowFile* file,
                  std::string* error);
// Rereads the file under its lock, puts the row rowFor makes of the row with
// the same key there now (null when none) and writes the file beside and
// renamed over; a file that is not ours is left alone. False, with *error,
// when it cannot be written.
bool RowFile_Write(const std::string& path, const char* header, int columns, const std::string& key,
                   const std::function<RowFields(const RowFields* current)>& rowFor, int maxRows,
                   std::string* error);
