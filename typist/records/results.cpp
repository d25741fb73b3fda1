#include "records/results.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "records/pace.h"
#include "records/storage.h"

namespace {
constexpr int kDateSize = 32;
constexpr int kMaxPercent = 100;
// A step the command line would refuse is not a game we recorded.
constexpr int kMaxStep = 800;
constexpr int kMaxCountDigits = 10;
constexpr int kDecimal = 10;

// A field of a line, not copied.
struct Field {
    const char* begin;
    const char* end;
};

// Digits only, no sign, at most a ten-digit number that fits an int.
bool ParseCount(Field field, int* value) {
    const long length = field.end - field.begin;
    if (length <= 0 || length > kMaxCountDigits) {
        return false;
    }
    long number = 0;
    for (const char* c = field.begin; c < field.end; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        number = number * kDecimal + (*c - '0');
    }
    if (number > INT_MAX) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

// Splits [begin, end) at its tabs; false unless there are exactly
// kResultsColumns fields.
bool SplitTabs(const char* begin, const char* end, Field* fields) {
    int count = 0;
    const char* start = begin;
    for (const char* c = begin;; ++c) {
        if (c == end || *c == '\t') {
            if (count == kResultsColumns) {
                return false;
            }
            fields[count++] = Field{start, c};
            if (c == end) {
                break;
            }
            start = c + 1;
        }
    }
    return count == kResultsColumns;
}

// The line [begin, end) without its line end.
bool ParseLine(const char* begin, const char* end, ResultRow* row, bool keepTexts) {
    Field fields[kResultsColumns];
    if (!SplitTabs(begin, end, fields)) {
        return false;
    }
    if (fields[0].begin == fields[0].end || fields[1].begin == fields[1].end) {
        return false;
    }
    int* counts[] = {&row->step,       &row->seconds, &row->words, &row->escaped,
                     &row->characters, &row->wrong,   &row->wpm,   &row->accuracy};
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i) {
        if (!ParseCount(fields[i + 2], counts[i])) {
            return false;
        }
    }
    if (row->step < 1 || row->step > kMaxStep || row->accuracy > kMaxPercent) {
        return false;
    }
    // Start-up needs the figures only; the texts are there for whoever asks.
    if (keepTexts) {
        row->date.assign(fields[0].begin, fields[0].end);
        row->pace.assign(fields[1].begin, fields[1].end);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void NoteBest(ResultsBook* book, int step, int wpm) {
    auto found = book->bestWpm.find(step);
    if (found == book->bestWpm.end() || wpm > found->second) {
        book->bestWpm[step] = wpm;
    }
}

void Unwritable(ResultsBook* book, const std::string& why) {
    book->writable = false;
    book->warnings.push_back("TYPIST: cannot write \"" + book->path + "\" (" + why +
                             "), playing on without recording results");
}

// The file's text: the header, then one game a line.
void ReadLines(const char* data, size_t size, ResultsBook* book) {
    const char* const end = data + size;
    const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', size));
    const char* headerEnd = lineEnd != nullptr ? lineEnd : end;
    if (headerEnd > data && headerEnd[-1] == '\r') {
        headerEnd -= 1;
    }
    if (std::string(data, headerEnd) != kResultsHeader) {
        // Someone else's file: neither read nor written to.
        book->writable = false;
        book->warnings.push_back("TYPIST: \"" + book->path +
                                 "\" is not a typist results file; it is left alone and "
                                 "results are not recorded");
        return;
    }
    ResultRow row{};
    while (lineEnd != nullptr) {
        const char* start = lineEnd + 1;
        lineEnd = static_cast<const char*>(std::memchr(start, '\n', end - start));
        if (lineEnd == nullptr) {
            // A last line without its line feed is a write that was cut short.
            if (start < end) {
                book->damaged += 1;
            }
            break;
        }
        const char* stop = lineEnd;
        if (stop > start && stop[-1] == '\r') {
            stop -= 1;
        }
        if (ParseLine(start, stop, &row, false)) {
            book->games += 1;
            NoteBest(book, row.step, row.wpm);
        } else {
            book->damaged += 1;
        }
    }
    if (book->damaged > 0) {
        book->warnings.push_back("TYPIST: \"" + book->path + "\": skipped " +
                                 std::to_string(book->damaged) + " damaged line" +
                                 (book->damaged == 1 ? "" : "s"));
    }
}
}  // namespace

bool Results_ParseLine(const std::string& line, ResultRow* row) {
    ResultRow parsed{};
    if (!ParseLine(line.data(), line.data() + line.size(), &parsed, true)) {
        return false;
    }
    *row = parsed;
    return true;
}

std::string Results_FormatLine(const ResultRow& row) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d", row.step, row.seconds,
                  row.words, row.escaped, row.characters, row.wrong, row.wpm, row.accuracy);
    return row.date + "\t" + row.pace + "\t" + numbers;
}

ResultRow Results_RowFor(const GameTally& tally, int step) {
    ResultRow row{};
    char date[kDateSize] = {0};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    row.date = date;
    row.pace = Pace_Name(step);
    row.step = step;
    row.seconds = static_cast<int>(tally.seconds);
    row.words = tally.wordsCompleted;
    row.escaped = tally.wordsEscaped;
    row.characters = tally.acceptedKeys;
    row.wrong = tally.wrongKeys;
    row.wpm = Tally_Wpm(tally);
    row.accuracy = Tally_AccuracyPercent(tally);
    return row;
}

ResultsBook Results_Load(const std::string& path) {
    ResultsBook book;
    book.path = path;
    const FileBytes file(path);
    if (file.outcome == FileOutcome::kMissing) {
        // No file yet is a first run, as long as the folder takes one.
        std::string why;
        if (!File_FolderTakesFiles(FolderOf(path), &why)) {
            Unwritable(&book, why);
        }
        return book;
    }
    if (file.outcome == FileOutcome::kFailed) {
        Unwritable(&book, file.error);
        return book;
    }
    if (!file.writable) {
        Unwritable(&book, file.writeError);
    }
    if (file.size > 0) {
        ReadLines(file.data, file.size, &book);
    }
    return book;
}

bool Results_Append(ResultsBook* book, const ResultRow& row) {
    if (!book->writable) {
        return false;
    }
    std::FILE* file = std::fopen(book->path.c_str(), "a+b");
    if (file == nullptr) {
        Unwritable(book, std::strerror(errno));
        return false;
    }
    std::string text;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    if (size <= 0) {
        text = std::string(kResultsHeader) + "\n";
    } else if (std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n') {
        // An earlier write was cut short: that line stays damaged, this one
        // starts on a line of its own.
        text = "\n";
    }
    text += Results_FormatLine(row) + "\n";
    // One write of the whole line: appends land at the end whatever the
    // position, so earlier lines are never touched.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    Storage_Flush();
    if (!written || !closed) {
        Unwritable(book, "the write failed");
        return false;
    }
    book->games += 1;
    NoteBest(book, row.step, row.wpm);
    return true;
}

int Results_Best(const ResultsBook& book, int step) {
    auto found = book.bestWpm.find(step);
    return found == book.bestWpm.end() ? -1 : found->second;
}
