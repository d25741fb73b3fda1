#include "words/dict.h"

#include <raylib.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <vector>

#include "words/unicode.h"
#include "words/utf8.h"

namespace {
const char* const kBuiltinWords[] = {
    "snow\n",   "winter\n", "zindle\n", "keyboard\n", "lamp\n",   "plasma\n",
    "typist\n", "letter\n", "rain\n",   "purple\n",   "hippie\n", "window\n",
};
}  // namespace

Dictionary* dictionary_init() {
    return new Dictionary{nullptr, 0, 0, 0, 0};
}

// The game reads on one thread, so characters are taken without the stream
// lock: a list of two million lines is counted and read in well under a second.
int dictionary_count_lines(FILE* file) {
    if (file == nullptr) {
        return -1;
    }
    int lines = 0;
    for (int c = getc_unlocked(file); c != EOF; c = getc_unlocked(file)) {
        if (c == '\n') {
            ++lines;
        }
    }
    return lines;
}

char** dictionary_create_array(int n) {
    char** words = new char*[n > 0 ? n : 0];
    for (int i = 0; i < n; ++i) {
        words[i] = new char[kWordBufferSize]();
    }
    return words;
}

namespace {
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr size_t kReadChunk = 1 << 16;

enum class LineProblem { kNone, kNotUtf8, kControl, kUntypeable };

// Where the typed part of a line ends: the line feed, and a carriage return
// before it, end the line and are not typed.
size_t TypedEnd(const char* line, size_t size) {
    size_t end = size;
    if (end > 0 && line[end - 1] == '\n') {
        --end;
        if (end > 0 && line[end - 1] == '\r') {
            --end;
        }
    }
    return end;
}

// A line of the list as the player would have to type it.
LineProblem CheckLine(const char* line, size_t size) {
    const size_t end = TypedEnd(line, size);
    LineProblem found = LineProblem::kNone;
    for (size_t at = 0; at < end;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(line + at, static_cast<int>(end - at), &codepoint);
        if (bytes == 0) {
            return LineProblem::kNotUtf8;
        }
        if (!Utf8_IsPrintable(codepoint)) {
            return LineProblem::kControl;
        }
        if (!Unicode_IsTypeable(codepoint)) {
            found = LineProblem::kUntypeable;
        }
        at += static_cast<size_t>(bytes);
    }
    return found;
}

// The text with every UTF-8 line composed (NFC), as a keyboard layout types
// it: a list saved decomposed (u and a combining diaeresis, as macOS saves
// it) is typed with the one key for ü. Lines that are not UTF-8 stay as they
// are, to be left out; line feeds are neither added nor lost.
std::vector<char> ComposeLines(const std::vector<char>& raw) {
    std::vector<char> composed;
    composed.reserve(raw.size());
    std::string line;
    for (size_t at = 0; at < raw.size();) {
        const void* feed = std::memchr(raw.data() + at, '\n', raw.size() - at);
        const size_t lineEnd =
            feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - raw.data()) + 1
                            : raw.size();
        const size_t typedEnd = at + TypedEnd(raw.data() + at, lineEnd - at);
        if (Unicode_Compose(raw.data() + at, typedEnd - at, &line)) {
            composed.insert(composed.end(), line.begin(), line.end());
        } else {
            composed.insert(composed.end(), raw.data() + at, raw.data() + typedEnd);
        }
        composed.insert(composed.end(), raw.data() + typedEnd, raw.data() + lineEnd);
        at = lineEnd;
    }
    return composed;
}

std::vector<char> ReadRest(FILE* file) {
    std::vector<char> bytes;
    const long at = std::ftell(file);
    if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        std::fseek(file, at, SEEK_SET);
        if (end > at) {
            bytes.reserve(static_cast<size_t>(end - at));
        }
    }
    char chunk[kReadChunk];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// Visits the first `limit` pieces of the text (a line, or a part of a long
// one), each cut as a 255-byte read would cut it but never inside a
// character: visit(at, size, problem) with the line's problem, kNone unless
// typeableOnly. The lines left out are counted in dict when it is given.
template <typename Visit>
void ForEachPiece(const std::vector<char>& raw, size_t limit, bool typeableOnly, Dictionary* dict,
                  Visit visit) {
    size_t piece = 0;
    size_t at = 0;
    while (piece < limit && at < raw.size()) {
        const void* feed = std::memchr(raw.data() + at, '\n', raw.size() - at);
        const size_t lineEnd =
            feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - raw.data()) + 1
                            : raw.size();
        const LineProblem problem =
            typeableOnly ? CheckLine(raw.data() + at, lineEnd - at) : LineProblem::kNone;
        if (dict != nullptr) {
            dict->leftOutNotUtf8 += problem == LineProblem::kNotUtf8 ? 1 : 0;
            dict->leftOutControl += problem == LineProblem::kControl ? 1 : 0;
            dict->leftOutUntypeable += problem == LineProblem::kUntypeable ? 1 : 0;
        }
        while (piece < limit && at < lineEnd) {
            int size = Utf8_CutLength(raw.data() + at, static_cast<int>(lineEnd - at),
                                      kWordBufferSize - 1);
            // Nor between a carriage return and its line feed: the return
            // goes with the line end, where no one has to type it.
            if (at + static_cast<size_t>(size) + 1 == lineEnd && size > 1 &&
                raw[at + static_cast<size_t>(size) - 1] == '\r' && raw[lineEnd - 1] == '\n') {
                size -= 1;
            }
            visit(at, static_cast<size_t>(size), problem);
            at += static_cast<size_t>(size);
            ++piece;
        }
    }
}

// The first `limit` pieces of the text, copied back to back with terminators
// into one block that the first piece starts. With typeableOnly, the pieces of
// lines that cannot be typed are left out and counted in dict. Returns the
// pieces kept, and the block's end (an empty word) in *empty; nothing and no
// block when no piece is kept.
std::vector<char*> SplitPieces(const std::vector<char>& raw, size_t limit, bool typeableOnly,
                               Dictionary* dict, char** empty) {
    // Sized first, so that a long line cut into many pieces has room: every
    // piece takes its bytes and a terminator, and one more ends the block.
    size_t pieces = 0;
    size_t bytes = 0;
    ForEachPiece(raw, limit, false, nullptr, [&](size_t, size_t size, LineProblem) {
        pieces += 1;
        bytes += size;
    });
    char* block = new char[bytes + pieces + 1];
    std::vector<char*> words;
    words.reserve(pieces);
    size_t used = 0;
    ForEachPiece(raw, limit, typeableOnly, dict, [&](size_t at, size_t size, LineProblem problem) {
        if (problem == LineProblem::kNone) {
            words.push_back(block + used);
            std::memcpy(block + used, raw.data() + at, size);
            used += size;
            block[used++] = '\0';
        }
    });
    block[used] = '\0';
    *empty = block + used;
    if (words.empty()) {
        // No word is left to own the block.
        delete[] block;
        *empty = nullptr;
    }
    return words;
}
}  // namespace

// The lines are kept back to back in one block, each with its terminator,
// rather than one 255-byte buffer a line: a list of two million short words
// took half a gigabyte that way.
char** dictionary_gen_word_list(FILE* file, int n) {
    char** words = new char*[n > 0 ? n : 0];
    if (n <= 0) {
        // No line, no text block: nothing would point at it.
        return words;
    }
    const std::vector<char> raw = ReadRest(file);
    char* empty = nullptr;
    const std::vector<char*> pieces =
        SplitPieces(raw, static_cast<size_t>(n), false, nullptr, &empty);
    if (pieces.empty()) {
        // A file at its end: one block of one empty word, which the first owns.
        empty = new char[1]();
    }
    for (int i = 0; i < n; ++i) {
        // Lines the file ran out of before n stay empty words.
        words[i] = static_cast<size_t>(i) < pieces.size() ? pieces[static_cast<size_t>(i)] : empty;
    }
    return words;
}

Dictionary* dictionary_start(const char* path) {
    Dictionary* dict = dictionary_init();
    // Read-only: nothing is ever written, and a word list installed without
    // write permission must still load.
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        delete dict;
        return nullptr;
    }
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no
    // part of the first word.
    unsigned char head[sizeof kByteOrderMark] = {};
    const size_t headBytes = std::fread(head, 1, sizeof head, file);
    const long textStart =
        headBytes == sizeof head && std::memcmp(head, kByteOrderMark, sizeof head) == 0
            ? static_cast<long>(sizeof head)
            : 0;
    std::fseek(file, textStart, SEEK_SET);
    int lines = dictionary_count_lines(file);
    if (std::ferror(file)) {
        // Opened but not readable (a folder named "words", say): as missing,
        // the answer opening it for update would give.
        std::fclose(file);
        delete dict;
        return nullptr;
    }
    std::printf("%d lines loaded!\n\n", lines);
    std::fseek(file, textStart, SEEK_SET);
    std::vector<char*> pieces;
    if (lines > 0) {
        std::vector<char> raw = ComposeLines(ReadRest(file));
        // Only complete lines: the last line without its line feed is not
        // loaded. Every piece of a long line is a word, and the lines after
        // it are all loaded as well: the words are not capped at the count
        // of line feeds.
        const auto lastFeed = std::find(raw.rbegin(), raw.rend(), '\n');
        raw.resize(static_cast<size_t>(raw.rend() - lastFeed));
        char* empty = nullptr;
        const size_t mostWords = static_cast<size_t>(std::numeric_limits<int>::max());
        pieces = SplitPieces(raw, std::min(raw.size(), mostWords), true, dict, &empty);
    }
    dict->words = new char*[pieces.size()];
    std::copy(pieces.begin(), pieces.end(), dict->words);
    dict->count = static_cast<int>(pieces.size());
    std::fclose(file);
    return dict;
}

int dictionary_left_out(const Dictionary* dt) {
    return dt->leftOutNotUtf8 + dt->leftOutControl + dt->leftOutUntypeable;
}

char** dictionary_array_random_words(const Dictionary* dt, int n) {
    if (dt == nullptr || dt->count <= 0) {
        return nullptr;
    }
    char** words = dictionary_create_array(n);
    for (int i = 0; i < n; ++i) {
        int rnd = GetRandomValue(0, dt->count - 1);
        assert(dt->words[rnd]);
        // Stored words are only as long as they are; the rest stays zero.
        std::strncpy(words[i], dt->words[rnd], kWordBufferSize - 1);
    }
    return words;
}

void dictionary_info(const Dictionary* dt) {
    for (int i = 0; i < dt->count; ++i) {
        std::fputs(dt->words[i], stdout);
    }
}

Dictionary* dictionary_builtin() {
    Dictionary* dict = dictionary_init();
    dict->count = static_cast<int>(sizeof(kBuiltinWords) / sizeof(kBuiltinWords[0]));
    dict->words = dictionary_create_array(dict->count);
    for (int i = 0; i < dict->count; ++i) {
        std::strncpy(dict->words[i], kBuiltinWords[i], kWordBufferSize - 1);
    }
    return dict;
}
