#include "dict.h"

#include <raylib.h>

#include <cassert>
#include <cstring>
#include <vector>

namespace {
const char* const kBuiltinWords[] = {
    "snow\n",   "winter\n", "zindle\n", "keyboard\n", "lamp\n",   "plasma\n",
    "typist\n", "letter\n", "rain\n",   "purple\n",   "hippie\n", "window\n",
};
}  // namespace

Dictionary* dictionary_init() {
    return new Dictionary{nullptr, 0};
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

// The lines are kept back to back in one block, each with its terminator,
// rather than one 255-byte buffer a line: a list of two million short words
// took half a gigabyte that way. A line is cut where a 255-byte read would cut
// it (254 characters, the line feed included when it fits), so the words are
// the ones the buffers held.
char** dictionary_gen_word_list(FILE* file, int n) {
    char** words = new char*[n > 0 ? n : 0];
    if (n <= 0) {
        // No line, no text block: nothing would point at it.
        return words;
    }
    std::vector<size_t> starts;
    starts.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    std::vector<char> text;
    // The rest of the file, plus a terminator a line, is all the text can be.
    const long at = std::ftell(file);
    if (at >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        std::fseek(file, at, SEEK_SET);
        if (end > at) {
            text.reserve(static_cast<size_t>(end - at) + starts.capacity() + 1);
        }
    }
    for (int i = 0; i < n; ++i) {
        int c = getc_unlocked(file);
        if (c == EOF) {
            break;
        }
        starts.push_back(text.size());
        for (int length = 1;; ++length) {
            text.push_back(static_cast<char>(c));
            if (c == '\n' || length == kWordBufferSize - 1) {
                break;
            }
            c = getc_unlocked(file);
            if (c == EOF) {
                break;
            }
        }
        text.push_back('\0');
    }
    // Lines the file ran out of before n stay empty words.
    const size_t emptyWord = text.size();
    text.push_back('\0');
    char* block = new char[text.size()];
    std::memcpy(block, text.data(), text.size());
    for (int i = 0; i < n; ++i) {
        const auto line = static_cast<size_t>(i);
        words[i] = block + (line < starts.size() ? starts[line] : emptyWord);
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
    int lines = dictionary_count_lines(file);
    if (std::ferror(file)) {
        // Opened but not readable (a folder named "words", say): as missing,
        // the answer opening it for update would give.
        std::fclose(file);
        delete dict;
        return nullptr;
    }
    std::printf("%d lines loaded!\n\n", lines);
    std::rewind(file);
    dict->count = lines;
    dict->words = dictionary_gen_word_list(file, lines);
    std::fclose(file);
    return dict;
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
