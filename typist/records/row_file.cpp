/*
 * Turns tab-separated text under a header into rows of fields and back, and updates one row of
 * such a file on disk. A write parses the current text inside the locked update, finds the old row
 * by its first field, lets the caller build the new one, puts it last and formats the whole text
 * again. Only parsed rows are formatted, so damaged and empty lines are gone after a write.
 */
#include "records/row_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/files.h"
#include "records/storage.h"

namespace {
RowFields Split(const std::string& line) {
    RowFields fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // Empty fields are kept: two tabs in a row give an empty field between them, and an empty
        // line gives one empty field.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}
}  // namespace

RowFile RowFile_Parse(const std::string& text, const char* header, int columns) {
    RowFile file;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (first) {
            first = false;
            // An empty text never gets here, so it stays `ours` with no rows.
            if (line != header) {
                file.ours = false;
                file.rows.clear();
                return file;
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        RowFields fields = Split(line);
        // A row without a key counts as damaged too, so RowFile_Find and RowFile_Put can read
        // row[0] of every parsed row.
        if (static_cast<int>(fields.size()) != columns || fields[0].empty()) {
            file.damaged += 1;
            continue;
        }
        file.rows.push_back(std::move(fields));
    }
    return file;
}

std::string RowFile_Format(const RowFile& file, const char* header) {
    std::string text = std::string(header) + "\n";
    for (const RowFields& row : file.rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            text += (i == 0 ? "" : "\t") + row[i];
        }
        text += "\n";
    }
    return text;
}

const RowFields* RowFile_Find(const RowFile& file, const std::string& key) {
    const auto found = std::find_if(file.rows.begin(), file.rows.end(),
                                    [&key](const RowFields& row) { return row[0] == key; });
    return found == file.rows.end() ? nullptr : &*found;
}

std::string RowFile_FieldSafe(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

void RowFile_Put(RowFile* file, const RowFields& row, int maxRows) {
    auto& rows = file->rows;
    // With maxRows 3 and keys a, b, c, putting b gives a, c, b; putting d then gives c, b, d.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&row](const RowFields& old) { return old[0] == row[0]; }),
               rows.end());
    // The newest last: the rows written longest ago are the ones let go.
    rows.push_back(row);
    while (static_cast<int>(rows.size()) > maxRows && !rows.empty()) {
        rows.erase(rows.begin());
    }
}

bool RowFile_Number(const std::string& field, long long low, long long high, long long* value) {
    // Eighteen digits always fit a long long, whose largest value has 19. Signs and spaces are
    // refused, leading zeros pass: "007" is 7.
    if (field.empty() || field.size() > 18 ||
        field.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long parsed = std::strtoll(field.c_str(), nullptr, 10);
    if (errno != 0 || parsed < low || parsed > high) {
        return false;
    }
    *value = parsed;
    return true;
}

// True also for a file under another header, so the caller has to look at file->ours.
bool RowFile_Read(const std::string& path, const char* header, int columns, RowFile* file,
                  std::string* error) {
    const FileBytes bytes(path);
    if (bytes.outcome == FileOutcome::kMissing) {
        *file = RowFile{};
        return true;
    }
    if (bytes.outcome != FileOutcome::kRead) {
        *error = bytes.error;
        return false;
    }
    *file = RowFile_Parse(std::string(bytes.data, bytes.size), header, columns);
    return true;
}

bool RowFile_Write(const std::string& path, const char* header, int columns, const std::string& key,
                   const std::function<RowFields(const RowFields* current)>& rowFor, int maxRows,
                   std::string* error) {
    const bool written = File_UpdateLocked(
        path,
        [&](const std::string& current, std::string* text) {
            RowFile file = RowFile_Parse(current, header, columns);
            if (!file.ours) {
                *error = "not a file of typist's";
                return false;
            }
            // rowFor has returned before RowFile_Put changes the rows, so the pointer it is given
            // into them still holds. RowFile_Put goes by the new row's first field, so that must
            // be `key`.
            RowFile_Put(&file, rowFor(RowFile_Find(file, key)), maxRows);
            *text = RowFile_Format(file, header);
            return true;
        },
        error);
    Storage_Flush();
    return written;
}
