#pragma once

#include <functional>
#include <string>
#include <vector>

// Fitting a text into its place on the screen, whatever the language: the
// text keeps the font it was made for while it fits, else takes the next
// smaller one, else wraps onto lines at its spaces in the largest font whose
// lines all fit. A text is never cut; a place that nothing fits (a word
// wider than it in the smallest font) breaks that word between letters.
// The rule measures through the fonts it is given, so it runs without a
// window; _System::drawTextIn draws with it.

// The box a text must stay inside, in the picture's pixels, and where in it
// the text stands: its lines start at the top, each aligned as Allegro's
// ALLEGRO_ALIGN_LEFT, _CENTRE or _RIGHT to the box's left edge, centre or
// right edge.
struct TextPlace {
    float left;
    float top;
    float right;
    float bottom;
    int align;
    float anchorX() const;
};
// A box width wide and height high: from x, centred on x, or ending at x.
TextPlace textPlaceLeft(float x, float top, float width, float height);
TextPlace textPlaceCentred(float x, float top, float width, float height);
TextPlace textPlaceRight(float x, float top, float width, float height);
// The place moved the least that puts it inside the window (a text beside
// Santa near the window's edge).
TextPlace textPlaceInWindow(const TextPlace& place);

struct TextMeasure {
    float lineHeight;  // from one line's top to the next's
    // The room one line's letters take, the font's size: less than the line
    // height, which leaves space between lines; a place one row high needs
    // only this.
    float letters;
    std::function<float(const std::string&)> width;
};

struct TextFit {
    size_t font = 0;  // index into the fonts given, largest first
    std::vector<std::string> lines;
};

// fonts: the text's own font first, then the smaller ones it may take.
TextFit fitText(const std::string& text, const TextPlace& place,
                const std::vector<TextMeasure>& fonts);
