// What the word list needs of Unicode's character database, which the game
// takes from utf8proc rather than keeping tables of its own: the composed
// form of a line, and whether a key can type a character.
#pragma once
#include <cstddef>
#include <string>

// The text in canonical composition (NFC): a letter and its combining accent
// become the one character a keyboard layout types. False, and *composed
// untouched, when the text is not UTF-8.
bool Unicode_Compose(const char* text, size_t size, std::string* composed);
// False for a character no key types: a format character (zero-width space,
// byte-order mark, soft hyphen, direction marks), a line or paragraph
// separator, an unassigned or private-use code point.
bool Unicode_IsTypeable(int codepoint);
// True for a letter of any script (Unicode's general category L).
bool Unicode_IsLetter(int codepoint);
