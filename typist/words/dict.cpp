#include "words/dict.h"

#include <raylib.h>

#include <cassert>
#include <cstring>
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

// The first n pieces of the text (a line, or a part of a long one), each cut
// as a 255-byte read would cut it but never inside a character, copied back
// to back with terminators into one block. With typeableOnly, the pieces of
// lines that cannot be typed are left out and counted in dict. Returns the
// pieces kept; words must hold n pointers.
int SplitPieces(const std::vector<char>& raw, int n, bool typeableOnly, char** words,
                Dictionary* dict) {
    // Every piece takes at most its bytes and a terminator; one more for the
    // empty word that stands in for the pieces the file lacks.
    char* block = new char[raw.size() + static_cast<size_t>(n) + 1];
    size_t used = 0;
    int kept = 0;
    int piece = 0;
    size_t at = 0;
    while (piece < n && at < raw.size()) {
        const void* feed = std::memchr(raw.data() + at, '\n', raw.size() - at);
        const size_t lineEnd =
            feed != nullptr ? static_cast<size_t>(static_cast<const char*>(feed) - raw.data()) + 1
                            : raw.size();
        const LineProblem problem =
            typeableOnly ? CheckLine(raw.data() + at, lineEnd - at) : LineProblem::kNone;
        if (problem == LineProblem::kNotUtf8) {
            dict->leftOutNotUtf8 += 1;
        } else if (problem == LineProblem::kControl) {
            dict->leftOutControl += 1;
        } else if (problem == LineProblem::kUntypeable) {
            dict->leftOutUntypeable += 1;
        }
        while (piece < n && at < lineEnd) {
            int size = Utf8_CutLength(raw.data() + at, static_cast<int>(lineEnd - at),
                                      kWordBufferSize - 1);
            // Nor between a carriage return and its line feed: the return
            // goes with the line end, where no one has to type it.
            if (at + static_cast<size_t>(size) + 1 == lineEnd && size > 1 &&
                raw[at + static_cast<size_t>(size) - 1] == '\r' && raw[lineEnd - 1] == '\n') {
                size -= 1;
            }
            if (problem == LineProblem::kNone) {
                words[kept++] = block + used;
                std::memcpy(block + used, raw.data() + at, static_cast<size_t>(size));
                used += static_cast<size_t>(size);
                block[used++] = '\0';
            }
            at += static_cast<size_t>(size);
            ++piece;
        }
    }
    // Lines the file ran out of before n stay empty words.
    block[used] = '\0';
    for (int i = kept; i < n; ++i) {
        words[i] = block + used;
    }
    if (kept == 0 && typeableOnly) {
        // No word is left to own the block.
        delete[] block;
        for (int i = 0; i < n; ++i) {
            words[i] = nullptr;
        }
    }
    return kept;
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
    Dictionary unused{};
    SplitPieces(raw, n, false, words, &unused);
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
    dict->words = new char*[lines > 0 ? lines : 0];
    if (lines > 0) {
        const std::vector<char> raw = ComposeLines(ReadRest(file));
        dict->count = SplitPieces(raw, lines, true, dict->words, dict);
    }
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
