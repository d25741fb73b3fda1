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

// Digits only, no sign, at most a ten-digit number that fits an int. Each
// digit is refused before it would take the number past INT_MAX, so nothing
// wraps whatever the width of long (32 bits in the browser's wasm32).
bool ParseCount(Field field, int* value) {
    const long length = field.end - field.begin;
    if (length <= 0 || length > kMaxCountDigits) {
        return false;
    }
    int number = 0;
    for (const char* c = field.begin; c < field.end; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        const int digit = *c - '0';
        if (number > (INT_MAX - digit) / kDecimal) {
            return false;
        }
        number = number * kDecimal + digit;
    }
    *value = number;
    return true;
}

// Splits [begin, end) at its tabs into at most kResultsColumns fields; the
// count, or 0 when there are more.
int SplitTabs(const char* begin, const char* end, Field* fields) {
    int count = 0;
    const char* start = begin;
    for (const char* c = begin;; ++c) {
        if (c == end || *c == '\t') {
            if (count == kResultsColumns) {
                return 0;
            }
            fields[count++] = Field{start, c};
            if (c == end) {
                break;
            }
            start = c + 1;
        }
    }
    return count;
}

// The line [begin, end) without its line end.
bool ParseLine(const char* begin, const char* end, ResultRow* row, bool keepTexts) {
    Field fields[kResultsColumns];
    const int columns = SplitTabs(begin, end, fields);
    if (columns != kResultsColumns && columns != kResultsOldColumns) {
        return false;
    }
    // A line from before the mode column drew from all words.
    const char* mode = kModeAll;
    if (columns == kResultsColumns) {
        const Field modeField = fields[kResultsColumns - 1];
        mode = Results_ModeNamed(modeField.begin, modeField.end);
        if (mode == nullptr) {
            return false;
        }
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
    // The progress chart reads the dates; a caller after the figures only skips the copies.
    if (keepTexts) {
        row->date.assign(fields[0].begin, fields[0].end);
        row->pace.assign(fields[1].begin, fields[1].end);
        row->mode = mode;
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

// The chart's games: only the last few at each pace are kept.
void NoteRecent(ResultsBook* book, const ResultRow& row) {
    std::deque<RecentGame>& games = book->recent[row.step];
    games.push_back(RecentGame{row.date, row.wpm, row.accuracy});
    if (games.size() > static_cast<size_t>(kRecentGames)) {
        games.pop_front();
    }
}

void Unwritable(ResultsBook* book, const std::string& why) {
    if (!book->writable) {
        return;  // one warning is enough
    }
    book->writable = false;
    book->warnings.push_back("TYPIST: cannot write \"" + book->path + "\" (" + why +
                             "), playing on without recording results");
}

// The first line of text, without its line end.
std::string HeaderOf(const std::string& text) {
    std::string header = text.substr(0, text.find('\n'));
    if (!header.empty() && header.back() == '\r') {
        header.pop_back();
    }
    return header;
}

// A file from before the mode column gets the new header, its lines as they
// were, written beside and renamed over it so that nothing is lost to a
// write cut short. Another game may have done it already: the whole header
// is looked at again under the file's lock.
bool UpgradeHeader(ResultsBook* book) {
    bool upgradedElsewhere = false;
    std::string why;
    const bool upgraded = File_UpdateLocked(
        book->path,
        [&](const std::string& current, std::string* text) {
            const std::string header = HeaderOf(current);
            if (header == kResultsHeader) {
                upgradedElsewhere = true;
                return false;
            }
            if (header != kResultsOldHeader) {
                why = "the file changed while the game ran";
                return false;
            }
            *text = kResultsHeader + current.substr(header.size());
            return true;
        },
        &why);
    if (!upgraded && !upgradedElsewhere) {
        Unwritable(book, why.empty() ? "the write failed" : why);
        return false;
    }
    book->oldHeader = false;
    return true;
}

// The file's text: the header, then one game a line.
void ReadLines(const char* data, size_t size, ResultsBook* book) {
    const char* const end = data + size;
    const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', size));
    const char* headerEnd = lineEnd != nullptr ? lineEnd : end;
    if (headerEnd > data && headerEnd[-1] == '\r') {
        headerEnd -= 1;
    }
    const std::string header(data, headerEnd);
    book->oldHeader = header == kResultsOldHeader;
    if (header != kResultsHeader && !book->oldHeader) {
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
        if (ParseLine(start, stop, &row, true)) {
            book->games += 1;
            NoteBest(book, row.step, row.wpm);
            NoteRecent(book, row);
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
    return row.date + "\t" + row.pace + "\t" + numbers + "\t" +
           Results_ModeNamed(row.mode.data(), row.mode.data() + row.mode.size(), kModeAll);
}

ResultRow Results_RowFor(const GameTally& tally, int step, const char* mode) {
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
    row.mode = mode;
    return row;
}

ResultsBook Results_Load(const std::string& path) {
    ResultsBook book;
    book.path = path;
    // A player's link in the file's place is written through: its file's
    // folder is the one that must take the rewrites.
    std::string target;
    std::string why;
    if (!File_WriteTarget(path, &target, &why)) {
        // Read, as any file is, but never written through.
        Unwritable(&book, why);
        target = path;
    }
    const FileBytes file(path);
    if (file.outcome == FileOutcome::kMissing) {
        // No file yet is a first run, as long as the folder takes one.
        if (!File_FolderTakesFiles(FolderOf(target), &why)) {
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
    if (book->oldHeader && !UpgradeHeader(book)) {
        return false;
    }
    // Two games ending at once on a first run would both find the file empty
    // and both write the header, and the second header would count as a
    // damaged line ever after: the platform appends under a lock.
    std::string why;
    const bool written = File_AppendLocked(
        book->path,
        [&row](long long size, char last) {
            std::string text;
            if (size == 0) {
                text = std::string(kResultsHeader) + "\n";
            } else if (last != '\n') {
                // An earlier write was cut short: that line stays damaged,
                // this one starts on a line of its own.
                text = "\n";
            }
            return text + Results_FormatLine(row) + "\n";
        },
        &why);
    Storage_Flush();
    if (!written) {
        Unwritable(book, why);
        return false;
    }
    book->games += 1;
    NoteBest(book, row.step, row.wpm);
    NoteRecent(book, row);
    return true;
}

const std::deque<RecentGame>& Results_Recent(const ResultsBook& book, int step) {
    static const std::deque<RecentGame> none;
    auto found = book.recent.find(step);
    return found == book.recent.end() ? none : found->second;
}

int Results_Best(const ResultsBook& book, int step) {
    auto found = book.bestWpm.find(step);
    return found == book.bestWpm.end() ? -1 : found->second;
}

const char* Results_ModeNamed(const char* begin, const char* end, const char* unknown) {
    const size_t size = static_cast<size_t>(end - begin);
    for (const char* name : {kModeAll, kModeWeakKeys, kModeLesson, kModeText}) {
        if (std::strlen(name) == size && std::memcmp(name, begin, size) == 0) {
            return name;
        }
    }
    return unknown;
}
