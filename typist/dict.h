// The word list: one word per line of the file "words", each kept with its
// line feed in a 255-byte buffer, and random draws from it.
#pragma once
#include <cstdio>

constexpr int kWordBufferSize = 255;

struct Dictionary {
    char** words;  // count buffers of kWordBufferSize bytes, in file order
    int count;     // number of line feeds in the file
};

// Loads the list; none when the file cannot be opened for reading.
Dictionary* dictionary_start(const char* path);
Dictionary* dictionary_init();
// Line feeds from the current position to the end; -1 without a file.
int dictionary_count_lines(FILE* file);
char** dictionary_gen_word_list(FILE* file, int n);
char** dictionary_create_array(int n);
// n copies of randomly chosen words; none when the dictionary holds no word,
// so nothing is ever drawn from an empty list.
char** dictionary_array_random_words(const Dictionary* dt, int n);
void dictionary_info(const Dictionary* dt);
// A small list built into the game, for a missing or empty word file.
Dictionary* dictionary_builtin();
