// The font the words are drawn in: the game's own font, with the glyphs it
// lacks for the loaded list taken from a Debian font that covers Latin
// Extended, Greek and Cyrillic. Only the code points the list uses are
// loaded, so a long list costs no more than the letters it is written in.
#pragma once
#include <raylib.h>

#include <vector>

#include "words/dict.h"

// DejaVu Sans Bold, copied from fonts-dejavu-core at build time.
constexpr const char* kFallbackFontFile = "res/fallback.ttf";
// The size LoadFont renders a TrueType font at, and the padding around each
// glyph of its atlas: a list in ASCII gets exactly the font it always had.
constexpr int kWordFontPixels = 32;
constexpr int kWordFontPadding = 4;
constexpr int kFirstAsciiGlyph = 32;
constexpr int kLastAsciiGlyph = 126;

// Printable ASCII (the score, the digits), every code point of the words and
// the lower-case form of each (the typed part is drawn in lower case);
// sorted, each once.
std::vector<int> WordFont_Codepoints(const Dictionary* dict);
// True when the code points are all printable ASCII.
bool WordFont_IsAscii(const std::vector<int>& codepoints);
// The game font with every code point: from gamePath where it has the glyph,
// otherwise from fallbackPath, scaled so that its capitals stand as tall as
// the game font's, on the same baseline. Code points that neither font has
// are named in one warning and drawn as raylib draws an unknown character.
// A list in ASCII gets the game font as it always loaded.
Font WordFont_Load(const char* gamePath, const char* fallbackPath,
                   const std::vector<int>& codepoints);
// The code points of the list that neither font has a glyph for.
std::vector<int> WordFont_Missing(const Font& font, const std::vector<int>& codepoints);
