// UTF-8 text as the word lists hold it: reading one character, cutting a
// line without splitting a character, counting characters.
#pragma once

constexpr int kMaxCodepoint = 0x10FFFF;
constexpr int kMaxUtf8Bytes = 4;

// The character that starts at text, of at most size bytes: its byte count,
// with the code point in *codepoint; 0 when the bytes are not well-formed
// UTF-8 (a stray or missing continuation byte, an overlong form, a surrogate,
// a code point beyond U+10FFFF).
int Utf8_Decode(const char* text, int size, int* codepoint);
// Writes the code point as UTF-8 (no terminator) and returns its byte count;
// 0 for a value that is no character.
int Utf8_Encode(int codepoint, char* out);
// The longest start of text[0, size) of at most maxBytes bytes that ends
// between two characters: a cut there never leaves half a character behind.
// Bytes that are not UTF-8 count as characters of one byte each.
int Utf8_CutLength(const char* text, int size, int maxBytes);
// Characters in text[0, size): every byte that is not a continuation byte.
int Utf8_Count(const char* text, int size);
// True for a character a player types: not a control character (C0, DEL,
// C1), not a surrogate, within Unicode.
bool Utf8_IsPrintable(int codepoint);
