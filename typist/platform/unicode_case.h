// Unicode's simple upper and lower case of one code point, whatever the
// player's locale: the system's tables, asked through a locale of its own.
#pragma once

// False where the system has no Unicode case tables (then only ASCII folds).
bool UnicodeCase_Available();
int UnicodeCase_Lower(int codepoint);
int UnicodeCase_Upper(int codepoint);
