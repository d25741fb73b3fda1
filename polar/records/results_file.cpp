#include "records/results_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "records/storage.h"

namespace {
constexpr int kDateSize = 32;
constexpr int kMaxCountDigits = 9;  // fits an int
constexpr int kDecimal = 10;
// The most whole seconds a line may hold: their tenths, and a tenth more,
// still fit an int.
constexpr int kMostWholeSeconds = (INT_MAX - (kDecimal - 1)) / kDecimal;
// A game has three of each: more lost or left is not a game of ours.
constexpr int kMostLivesLost = 3;
constexpr int kMostFishLeft = 3;

const char* const kOutcomes[] = {kOutcomeWon, kOutcomeNoLives, kOutcomeNoFish, kOutcomeQuit};

// Digits only, no sign.
bool parseCount(const std::string& text, int* value) {
    if (text.empty() || text.size() > static_cast<size_t>(kMaxCountDigits)) {
        return false;
    }
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * kDecimal + (c - '0');
    }
    *value = number;
    return true;
}

// Whole seconds and one decimal, "222.4", in tenths that fit an int: a
// longer time is no game of ours (the game counts its ticks in an int).
bool parseTenths(const std::string& text, int* tenths) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot + 2 != text.size()) {
        return false;
    }
    int whole = 0;
    int tenth = 0;
    if (!parseCount(text.substr(0, dot), &whole) || !parseCount(text.substr(dot + 1), &tenth) ||
        whole > kMostWholeSeconds) {
        return false;
    }
    *tenths = whole * kDecimal + tenth;
    return true;
}

// Empty fields are kept, so five tabs always give six fields and the parser can rely on the column
// count.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// "results.tsv" gives ".", "/results.tsv" gives "/" and "a/results.tsv" gives "a".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void noteGame(ResultsBook* book, const ResultRow& row) {
    book->games += 1;
    book->lastLevel = row.level;
    const int best = resultsBest(*book, row.level);
    if (row.outcome == kOutcomeWon && (best < 0 || row.tenths < best)) {
        book->bestWon[row.level] = row.tenths;
    }
}

// Clearing the flag also stops resultsAppend from trying, and warning, again.
void unwritable(ResultsBook* book, const std::string& why) {
    book->writable = false;
    book->warnings.push_back("Cannot write " + book->path + " (" + why +
                             "), playing on without recording results");
}

// The first line without its line end.
std::string headerOf(const std::string& text) {
    std::string header = text.substr(0, text.find('\n'));
    if (!header.empty() && header.back() == '\r') {
        header.pop_back();
    }
    return header;
}

// A line written before levels is a game of the first level.
bool parseLineWithoutLevel(const std::string& line, ResultRow* row) {
    return resultsParseLine(line + "\t" + std::to_string(kResultsFirstLevel), row);
}

// The file's text with the level column: the new header, and each good old
// line with the first level added. Damaged lines stay as they were.
std::string withLevelColumn(const std::string& text) {
    std::string upgraded = std::string(kResultsHeader) + "\n";
    size_t start = text.find('\n');
    while (start != std::string::npos && start + 1 < text.size()) {
        start += 1;
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (end == std::string::npos) {
            upgraded += line;  // a line cut short stays cut short, byte for byte
            break;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ResultRow row;
        if (parseLineWithoutLevel(line, &row)) {
            line = resultsFormatLine(row);
        }
        upgraded += line;
        upgraded += "\n";
        start = end;
    }
    return upgraded;
}

// A file whose header is the one from before levels gets the level column,
// once. The whole header is compared again under the lock, on the file as it
// is then: a second game that upgraded it meanwhile left the new header, and
// its text is kept as it is.
bool upgradeHeader(ResultsBook* book) {
    std::string text;
    std::string why;
    if (fileRead(book->path, &text, &why) != FileKind::kPlain ||
        headerOf(text) != kResultsHeaderWithoutLevel) {
        return true;  // the append that follows says what is wrong, if anything
    }
    const auto merge = [](const std::string& current) {
        return headerOf(current) == kResultsHeaderWithoutLevel ? withLevelColumn(current) : current;
    };
    if (!fileUpdateLocked(book->path, merge, &why)) {
        unwritable(book, why);
        return false;
    }
    return true;
}

void readLines(const std::string& text, ResultsBook* book) {
    size_t lineEnd = text.find('\n');
    const std::string header = headerOf(text);
    const bool withoutLevel = header == kResultsHeaderWithoutLevel;
    if (header != kResultsHeader && !withoutLevel) {
        // Someone else's file: neither read nor written to.
        book->writable = false;
        book->warnings.push_back(book->path +
                                 " is not a polar results file; it is left alone and results "
                                 "are not recorded");
        return;
    }
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) {
            // A last line without its line feed is a write that was cut short.
            if (start < text.size()) {
                book->damaged += 1;
            }
            break;
        }
        std::string line = text.substr(start, lineEnd - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ResultRow row;
        if (withoutLevel ? parseLineWithoutLevel(line, &row) : resultsParseLine(line, &row)) {
            noteGame(book, row);
        } else {
            book->damaged += 1;
        }
    }
    if (book->damaged > 0) {
        book->warnings.push_back(book->path + ": skipped " + std::to_string(book->damaged) +
                                 " damaged line" + (book->damaged == 1 ? "" : "s"));
    }
}
}  // namespace

bool resultsParseLine(const std::string& line, ResultRow* row) {
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != static_cast<size_t>(kResultsColumns) || fields[0].empty()) {
        return false;
    }
    ResultRow parsed;
    parsed.date = fields[0];
    parsed.outcome = fields[1];
    bool known = false;
    for (const char* outcome : kOutcomes) {
        known = known || parsed.outcome == outcome;
    }
    if (!known || !parseTenths(fields[2], &parsed.tenths) ||
        !parseCount(fields[3], &parsed.alarms) || !parseCount(fields[4], &parsed.livesLost) ||
        !parseCount(fields[5], &parsed.fishLeft) || !parseCount(fields[6], &parsed.level)) {
        return false;
    }
    if (parsed.livesLost > kMostLivesLost || parsed.fishLeft > kMostFishLeft ||
        parsed.level < kResultsFirstLevel || parsed.level > kResultsMostLevel) {
        return false;
    }
    *row = parsed;
    return true;
}

std::string resultsFormatLine(const ResultRow& row) {
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%d.%d\t%d\t%d\t%d\t%d", row.tenths / kDecimal,
                  row.tenths % kDecimal, row.alarms, row.livesLost, row.fishLeft, row.level);
    return row.date + "\t" + row.outcome + "\t" + numbers;
}

std::string resultsDateNow() {
    char date[kDateSize] = {0};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    return date;
}

ResultsBook resultsLoad(const std::string& path) {
    ResultsBook book;
    book.path = path;
    std::string text;
    std::string why;
    switch (fileRead(path, &text, &why)) {
        case FileKind::kMissing:
            // No file yet is a first run, as long as the folder takes one.
            if (!folderTakesFiles(folderOf(path), &why)) {
                unwritable(&book, why);
            }
            return book;
        case FileKind::kOther:
        case FileKind::kFailed:
            unwritable(&book, why);
            return book;
        case FileKind::kPlain:
            break;
    }
    if (!fileWritable(path, &why)) {
        unwritable(&book, why);
    }
    if (!text.empty()) {
        readLines(text, &book);
    }
    return book;
}

int resultsBest(const ResultsBook& book, int level) {
    const auto found = book.bestWon.find(level);
    return found == book.bestWon.end() ? -1 : found->second;
}

bool resultsWon(const ResultsBook& book, int level) {
    return resultsBest(book, level) >= 0;
}

bool resultsAppend(ResultsBook* book, const ResultRow& row) {
    if (!book->writable || !upgradeHeader(book)) {
        return false;
    }
    const std::string line = resultsFormatLine(row) + "\n";
    // The header, or the line end an earlier cut-short write lacks, is chosen
    // under the lock from the file as it is then: another game may have
    // written first since this one read it.
    const auto textFor = [&line](long long size, char last) {
        if (size <= 0) {
            return std::string(kResultsHeader) + "\n" + line;
        }
        // A cut-short line stays damaged; this one starts on its own.
        return last == '\n' ? line : "\n" + line;
    };
    std::string why;
    if (!fileAppendLocked(book->path, textFor, &why)) {
        unwritable(book, why);
        return false;
    }
    storageWritten();
    noteGame(book, row);
    return true;
}
