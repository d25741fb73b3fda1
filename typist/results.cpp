/*
 * Reads the results file into a ResultsBook and appends finished games to it. Results_Load takes
 * in the whole text, checks the header and hands each complete line to Results_ParseLine, counting
 * it as a game or as damage. Results_Append writes a row through Results_FormatLine and then
 * updates the same book, so the bests stay current without another load. The book's writable flag
 * joins the two: once a load or a failed write clears it, later appends return false without
 * opening the file.
 */
#include "results.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pace.h"
#include "storage.h"

namespace {
constexpr int kDateSize = 32;
constexpr int kMaxPercent = 100;
// A step the command line would refuse is not a game we recorded.
constexpr int kMaxStep = 800;

bool ParseCount(const std::string& text, int* value) {
    // INT_MAX has ten digits, so longer text cannot be a valid count.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    // "12a" stops at the letter and fails; 2147483648 passes the length test but is one above
    // INT_MAX and fails too.
    if (*end != '\0' || errno != 0 || number < 0 || number > INT_MAX || text[0] == '+' ||
        text[0] == ' ') {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // For the last field tab is npos, and substr cuts the oversized length at the end of the
        // line. Empty fields are kept: "a", two tabs and "b" give three fields.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "data/results.tsv" gives "data", while "/results.tsv" gives "/" and not an empty name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

void NoteBest(ResultsBook* book, int step, int wpm) {
    auto found = book->bestWpm.find(step);
    if (found == book->bestWpm.end() || wpm > found->second) {
        book->bestWpm[step] = wpm;
    }
}

void Unwritable(ResultsBook* book, const std::string& why) {
    // Clearing the flag makes Results_Append return early from now on, which keeps the warning
    // from repeating with each game.
    book->writable = false;
    book->warnings.push_back("TYPIST: cannot write \"" + book->path + "\" (" + why +
                             "), playing on without recording results");
}
}  // namespace

bool Results_ParseLine(const std::string& line, ResultRow* row) {
    const std::vector<std::string> fields = SplitTabs(line);
    if (static_cast<int>(fields.size()) != kResultsColumns) {
        return false;
    }
    // Filled apart from *row, so the caller's row stays untouched when a later field turns out to
    // be damaged.
    ResultRow parsed{};
    parsed.date = fields[0];
    parsed.pace = fields[1];
    if (parsed.date.empty() || parsed.pace.empty()) {
        return false;
    }
    // The order must follow the columns after date and pace: counts[0] takes fields[2], the step.
    int* counts[] = {&parsed.step,       &parsed.seconds, &parsed.words, &parsed.escaped,
                     &parsed.characters, &parsed.wrong,   &parsed.wpm,   &parsed.accuracy};
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i) {
        if (!ParseCount(fields[i + 2], counts[i])) {
            return false;
        }
    }
    // ParseCount has already refused negative numbers, so accuracy needs an upper bound only.
    if (parsed.step < 1 || parsed.step > kMaxStep || parsed.accuracy > kMaxPercent) {
        return false;
    }
    *row = parsed;
    return true;
}

std::string Results_FormatLine(const ResultRow& row) {
    // Eight ints of at most 11 characters, seven tabs and the final null need 96 bytes.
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
    // The fraction is dropped, so 59.9 is stored as 59, but the words per minute below use the
    // exact time.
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // ENOENT also covers a missing folder; the access check below then fails and reports it.
        // Creating a file needs both write and search permission on its folder.
        if (errno != ENOENT) {
            Unwritable(&book, std::strerror(errno));
        } else if (access(FolderOf(path).c_str(), W_OK | X_OK) != 0) {
            Unwritable(&book, std::strerror(errno));
        }
        return book;
    }
    std::string text;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    std::fclose(file);
    // A read-only file is still read below, so its bests are available although nothing can be
    // added.
    if (access(path.c_str(), W_OK) != 0) {
        Unwritable(&book, std::strerror(errno));
    }
    // An empty file is not foreign: the book stays as it is, and Results_Append puts the header in
    // first.
    if (text.empty()) {
        return book;
    }

    size_t lineEnd = text.find('\n');
    // Without any line feed lineEnd is npos: the whole text is the header and the loop below does
    // not run.
    std::string header = text.substr(0, lineEnd);
    if (!header.empty() && header.back() == '\r') {
        header.pop_back();
    }
    if (header != kResultsHeader) {
        // Someone else's file: neither read nor written to.
        book.writable = false;
        book.warnings.push_back("TYPIST: \"" + path +
                                "\" is not a typist results file; it is left alone and "
                                "results are not recorded");
        return book;
    }
    // lineEnd is the line feed before the next line. When it is the file's last byte, start equals
    // text.size() and no damage is counted.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) {
            // A last line without its line feed is a write that was cut short.
            if (start < text.size()) {
                book.damaged += 1;
            }
            break;
        }
        std::string line = text.substr(start, lineEnd - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        ResultRow row{};
        if (Results_ParseLine(line, &row)) {
            book.games += 1;
            NoteBest(&book, row.step, row.wpm);
        } else {
            // A blank line lands here too, as it splits into a single field.
            book.damaged += 1;
        }
    }
    if (book.damaged > 0) {
        book.warnings.push_back("TYPIST: \"" + path + "\": skipped " +
                                std::to_string(book.damaged) + " damaged line" +
                                (book.damaged == 1 ? "" : "s"));
    }
    return book;
}

bool Results_Append(ResultsBook* book, const ResultRow& row) {
    if (!book->writable) {
        return false;
    }
    // Append mode creates a missing file, and the "+" allows the last byte to be read back below.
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
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here after
    // fwrite succeeded.
    const bool closed = std::fclose(file) == 0;
    // Runs after the close, when the data has left the stream's buffer and the platform can copy
    // it.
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
    // -1 keeps "no game" apart from a recorded best of 0.
    return found == book.bestWpm.end() ? -1 : found->second;
}
