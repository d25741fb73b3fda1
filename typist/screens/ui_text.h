// The words a player reads on typist's screens (the menu's lines, the cards,
// the notes, the options): drawn in raylib's own font wherever it holds every
// letter of the text, as the game has always drawn them, and otherwise in
// DejaVu Sans Bold (the fallback font), which is loaded once with whole
// ranges of letters: Latin, Greek and Cyrillic. A text with letters that
// neither has (a word list's own script) is drawn in the word font, which
// holds the list's letters.
#pragma once
#include <raylib.h>

#include <string>
#include <vector>

// Below this size a text is no longer shrunk to fit; it is reworded instead.
constexpr int kUiTextSmallest = 14;

// Loads the fallback font's letters; without it every text is drawn in
// raylib's own font, as before.
void UiText_Load(const char* fallbackPath);
void UiText_Unload();

// The text's characters, in order (a byte that is not UTF-8 as '?').
std::vector<int> UiText_Codepoints(const char* text);
// True when raylib's own font holds every character of the text.
bool UiText_InDefaultFont(const char* text);
// The width in pixels of the text at size, in the font that draws it.
int UiText_Width(const char* text, int size);
void UiText_Draw(const char* text, int x, int y, int size, Color colour);
// Over a dark shadow, offset down and right by shadow pixels.
void UiText_DrawShadowed(const char* text, int x, int y, int size, Color colour, int shadow,
                         Color shadowColour);
// A text in a font of the caller's (the keys' font, the word font), drawn
// and recorded as the others are.
void UiText_DrawWith(const Font& font, const char* text, Vector2 at, float size, float spacing,
                     Color colour);
// The size, from size down to kUiTextSmallest, at which the text is no
// wider than width.
int UiText_FitSize(const char* text, int size, int width);
// The characters of the text that the font drawing it has no glyph for
// (raylib would draw them as '?').
std::vector<int> UiText_Unshown(const char* text);

// Every text drawn, for the render tests: where it lies and what it lacks.
struct UiTextDrawn {
    std::string text;
    Rectangle box;
    std::vector<int> unshown;
};
// Starts (a list) or stops (null) recording the texts drawn.
void UiText_Record(std::vector<UiTextDrawn>* into);
