// The word list: one word per line of the file "words", each kept with its
// line feed, and random draws from it into 255-byte buffers.
#pragma once
#include <cstdio>

constexpr int kWordBufferSize = 255;

struct Dictionary {
    char** words;           // count NUL-terminated words in file order, each at most
                            // kWordBufferSize - 1 characters, stored back to back
    int count;              // pieces of the file's complete lines (a line longer
                            // than a word is cut into several), less those of
                            // lines left out
    int leftOutNotUtf8;     // lines left out: not UTF-8
    int leftOutControl;     // lines left out: holding a control character
    int leftOutUntypeable;  // lines left out: holding a character no key types
};

// Loads the list; none when the file cannot be opened for reading. The list
// is UTF-8 (a byte-order mark at its start is skipped), each line composed
// (NFC) as keyboard layouts type it; a line that is not UTF-8, holds a
// control character or a character no key types (Unicode_IsTypeable) cannot
// be typed and is left out, and counted in leftOutNotUtf8, leftOutControl or
// leftOutUntypeable. A carriage return before the line feed is a line end,
// not a control character.
Dictionary* dictionary_start(const char* path);
Dictionary* dictionary_init();
// Line feeds from the current position to the end; -1 without a file.
int dictionary_count_lines(FILE* file);
// The next n lines, cut as a read of kWordBufferSize bytes cuts them, except
// that a cut never splits a UTF-8 character (the piece ends before it); lines
// the file does not have come back as empty words. The words lie back to back
// in one block that starts at the first word (the file had that line when it
// was counted), so words[0] owns the text.
char** dictionary_gen_word_list(FILE* file, int n);
char** dictionary_create_array(int n);
// n copies of randomly chosen words; none when the dictionary holds no word,
// so nothing is ever drawn from an empty list.
char** dictionary_array_random_words(const Dictionary* dt, int n);
void dictionary_info(const Dictionary* dt);
// Lines left out of the list, for the warning.
int dictionary_left_out(const Dictionary* dt);
// A small list built into the game, for a missing or empty word file.
Dictionary* dictionary_builtin();
