#include "shell/text_fit.h"

#include <allegro5/allegro_font.h>

#include "platform/window_size.h"

namespace {
// The width of the wrapped lines, or of the one line; a line is at most
// the place's width except a single word that is wider.
std::vector<std::string> wrap(const std::string& text, float width, const TextMeasure& font) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(at, end - at);
        std::string longer = line;
        if (!longer.empty()) {
            longer += ' ';
        }
        longer += word;
        if (line.empty() || font.width(longer) <= width) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
        at = end + 1;
    }
    lines.push_back(line);
    return lines;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// A line wider than the place (one long word) broken between letters, never
// inside a letter's UTF-8 bytes.
std::vector<std::string> breakWide(const std::vector<std::string>& lines, float width,
                                   const TextMeasure& font) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string rest = line;
        while (font.width(rest) > width) {
            size_t cut = rest.size();
            while (cut > 1 && font.width(rest.substr(0, cut)) > width) {
                do {
                    --cut;
                } while (cut > 1 && isContinuation(rest[cut]));
            }
            out.push_back(rest.substr(0, cut));
            rest = rest.substr(cut);
        }
        out.push_back(rest);
    }
    return out;
}

bool fits(const std::vector<std::string>& lines, const TextPlace& place, const TextMeasure& font) {
    const float height = font.lineHeight * static_cast<float>(lines.size() - 1) + font.letters;
    if (height > place.bottom - place.top) {
        return false;
    }
    for (const std::string& line : lines) {
        if (font.width(line) > place.right - place.left) {
            return false;
        }
    }
    return true;
}
}  // namespace

float TextPlace::anchorX() const {
    if (align == ALLEGRO_ALIGN_CENTRE) {
        return (left + right) / 2;
    }
    return align == ALLEGRO_ALIGN_RIGHT ? right : left;
}

TextPlace textPlaceLeft(float x, float top, float width, float height) {
    return {x, top, x + width, top + height, ALLEGRO_ALIGN_LEFT};
}

TextPlace textPlaceCentred(float x, float top, float width, float height) {
    return {x - width / 2, top, x + width / 2, top + height, ALLEGRO_ALIGN_CENTRE};
}

TextPlace textPlaceRight(float x, float top, float width, float height) {
    return {x - width, top, x, top + height, ALLEGRO_ALIGN_RIGHT};
}

TextPlace textPlaceInWindow(const TextPlace& place) {
    TextPlace moved = place;
    float shiftX = 0;
    if (place.left < 0) {
        shiftX = -place.left;
    } else if (place.right > kWindowWidth) {
        shiftX = kWindowWidth - place.right;
    }
    float shiftY = 0;
    if (place.top < 0) {
        shiftY = -place.top;
    } else if (place.bottom > kWindowHeight) {
        shiftY = kWindowHeight - place.bottom;
    }
    moved.left += shiftX;
    moved.right += shiftX;
    moved.top += shiftY;
    moved.bottom += shiftY;
    return moved;
}

TextFit fitText(const std::string& text, const TextPlace& place,
                const std::vector<TextMeasure>& fonts) {
    TextFit fit;
    if (fonts.empty()) {
        fit.lines = {text};
        return fit;
    }
    const float width = place.right - place.left;
    // One line, in the largest font that takes it.
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fits({text}, place, fonts[i])) {
            fit.font = i;
            fit.lines = {text};
            return fit;
        }
    }
    // Wrapped, in the largest font whose lines all fit.
    for (size_t i = 0; i < fonts.size(); ++i) {
        std::vector<std::string> lines = wrap(text, width, fonts[i]);
        if (fits(lines, place, fonts[i])) {
            fit.font = i;
            fit.lines = lines;
            return fit;
        }
    }
    // Nothing fits: the smallest font, its long words broken; the place's
    // height may be exceeded, which the render tests catch.
    fit.font = fonts.size() - 1;
    fit.lines = breakWide(wrap(text, width, fonts.back()), width, fonts.back());
    return fit;
}
