// Letters of any script in either case: simple Unicode case folding, taken
// from the C library's wide-character case mappings under the "C.UTF-8"
// locale, whatever locale the player runs the game in.
#pragma once

// One representative of the code point's case class: 'A', 'a' give the
// same; 'Σ', 'σ' and 'ς' give the same; 'ß' and 'ẞ' give the same.
int CaseFold_Simple(int codepoint);
// True when a and b are the same letter in either case (or the same
// character).
bool CaseFold_Same(int a, int b);
// The lower-case form of the code point (itself when it has none).
int CaseFold_Lower(int codepoint);
// The upper-case form of the code point (itself when it has none).
int CaseFold_Upper(int codepoint);
// The UTF-8 text with every letter in lower case, into out (at most size
// bytes with the terminator); bytes that are not UTF-8 are copied as they
// are. Returns out.
char* CaseFold_LowerText(const char* text, char* out, int size);
// False when the C library gave no Unicode case mappings, so only ASCII
// letters fold.
bool CaseFold_HasUnicode();
