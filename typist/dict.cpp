#include "dict.h"

#include <raylib.h>

#include <cassert>
#include <cstring>

namespace {
const char* const kBuiltinWords[] = {
    "snow\n",   "winter\n", "zindle\n", "keyboard\n", "lamp\n",   "plasma\n",
    "typist\n", "letter\n", "rain\n",   "purple\n",   "hippie\n", "window\n",
};
}  // namespace

Dictionary* dictionary_init() {
    return new Dictionary{nullptr, 0};
}

int dictionary_count_lines(FILE* file) {
    if (file == nullptr) {
        return -1;
    }
    int lines = 0;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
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

char** dictionary_gen_word_list(FILE* file, int n) {
    char** words = dictionary_create_array(n);
    char line[kWordBufferSize];
    for (int i = 0; i < n; ++i) {
        std::memset(line, 0, sizeof(line));
        if (std::fgets(line, kWordBufferSize, file) == nullptr) {
            break;
        }
        std::memcpy(words[i], line, kWordBufferSize);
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
        std::memcpy(words[i], dt->words[rnd], kWordBufferSize);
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
