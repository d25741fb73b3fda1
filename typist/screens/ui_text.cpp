#include "screens/ui_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "look/font_file.h"
#include "screens/game.h"
#include "words/utf8.h"

namespace {
// raylib's own font: printable ASCII and the Latin-1 letters. Its slots for
// DEL and the C1 controls are blank, one pixel wide.
constexpr int kDefaultFirst = 32;
constexpr int kDefaultLastAscii = 126;
constexpr int kDefaultFirstLatin1 = 161;
constexpr int kDefaultLast = 255;
// The fallback font's letters, loaded whole: every language the game's
// catalogues are written in, and the letters of most word lists. The ranges
// are those DejaVu Sans Bold covers without a gap, so that none is asked for
// in vain, less the few letters taller than the size they are drawn at
// (raylib warns of each at every start): J with circumflex, Cyrillic psi
// with its titlo and the combining millions sign. A word list's own letters
// beyond these are in the word font. Columns: first and last code point.
constexpr int kFallbackRanges[][2] = {
    {0x0020, 0x007E},                    // ASCII
    {0x00A0, 0x0133},                    // Latin-1, Latin Extended-A and -B
    {0x0135, 0x024F}, {0x0384, 0x038A},  // Greek
    {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03FF},
    {0x0400, 0x046D},                                      // Cyrillic and its supplement
    {0x046F, 0x0488}, {0x048B, 0x0525}, {0x2010, 0x2027},  // dashes, quotation marks, the ellipsis
    {0x2030, 0x203A},                                      // per mille, guillemets
    {0x20AC, 0x20AC},                                      // the euro sign
};
// Two sizes of atlas, so that neither small nor large text is scaled far.
constexpr int kSmallPixels = 24;
constexpr int kLargePixels = 50;
// raylib's DrawText spaces letters by a tenth of the size; DejaVu's own
// side bearings need less.
constexpr int kDefaultSpacingDivisor = 10;
constexpr int kFallbackSpacingDivisor = 20;

Font smallFont{};
Font largeFont{};
bool loaded = false;
std::vector<UiTextDrawn>* recording = nullptr;

std::vector<int> Codepoints(const char* text) {
    std::vector<int> codepoints;
    const int size = static_cast<int>(std::char_traits<char>::length(text));
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(text + at, size - at, &codepoint);
        if (bytes == 0) {
            codepoints.push_back('?');
            ++at;
            continue;
        }
        if (codepoint != '\n') {
            codepoints.push_back(codepoint);
        }
        at += bytes;
    }
    return codepoints;
}

bool InDefault(int codepoint) {
    return (codepoint >= kDefaultFirst && codepoint <= kDefaultLastAscii) ||
           (codepoint >= kDefaultFirstLatin1 && codepoint <= kDefaultLast);
}

bool Holds(const Font& font, int codepoint) {
    for (int i = 0; i < font.glyphCount; ++i) {
        if (font.glyphs[i].value == codepoint) {
            return true;
        }
    }
    return false;
}

int MissingIn(const Font& font, const std::vector<int>& codepoints) {
    return static_cast<int>(std::count_if(codepoints.begin(), codepoints.end(),
                                          [&font](int c) { return !Holds(font, c); }));
}

// The font a text is drawn in, and how.
struct Choice {
    bool isDefault = true;
    Font font{};
    float spacing = 0;
};

Choice Choose(const char* text, int size) {
    const std::vector<int> codepoints = Codepoints(text);
    Choice choice;
    // In whole pixels, as DrawText spaces them.
    const int wholeSpacing = size / kDefaultSpacingDivisor;
    choice.spacing = static_cast<float>(wholeSpacing);
    if (std::all_of(codepoints.begin(), codepoints.end(), InDefault)) {
        choice.font = GetFontDefault();
        return choice;
    }
    const Font& own = size <= kSmallPixels ? smallFont : largeFont;
    const int ownMissing =
        loaded ? MissingIn(own, codepoints) : static_cast<int>(codepoints.size());
    const int wordMissing = gameFont.glyphCount > 0 ? MissingIn(gameFont, codepoints)
                                                    : static_cast<int>(codepoints.size());
    choice.isDefault = false;
    if (loaded && ownMissing <= wordMissing) {
        choice.font = own;
        choice.spacing = static_cast<float>(size) / kFallbackSpacingDivisor;
    } else if (gameFont.glyphCount > 0) {
        choice.font = gameFont;
    } else {
        choice.isDefault = true;
        choice.font = GetFontDefault();
    }
    return choice;
}

Font LoadAt(const char* path, int pixels) {
    std::vector<int> codepoints;
    for (const auto& range : kFallbackRanges) {
        for (int c = range[0]; c <= range[1]; ++c) {
            codepoints.push_back(c);
        }
    }
    Font font = LoadFontEx(path, pixels, codepoints.data(), static_cast<int>(codepoints.size()));
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return font;
}
}  // namespace

void UiText_Load(const char* fallbackPath) {
    UiText_Unload();
    if (!FileExists(fallbackPath) || !FontFile_IsWhole(fallbackPath)) {
        TraceLog(LOG_WARNING, "FONT: [%s] cannot be read, texts beyond Latin-1 show as '?'",
                 fallbackPath);
        return;
    }
    smallFont = LoadAt(fallbackPath, kSmallPixels);
    largeFont = LoadAt(fallbackPath, kLargePixels);
    loaded = smallFont.glyphCount > 0 && largeFont.glyphCount > 0;
}

void UiText_Unload() {
    if (!loaded) {
        return;
    }
    UnloadFont(smallFont);
    UnloadFont(largeFont);
    smallFont = Font{};
    largeFont = Font{};
    loaded = false;
}

std::vector<int> UiText_Codepoints(const char* text) {
    return Codepoints(text);
}

bool UiText_InDefaultFont(const char* text) {
    const std::vector<int> codepoints = Codepoints(text);
    return std::all_of(codepoints.begin(), codepoints.end(), InDefault);
}

int UiText_Width(const char* text, int size) {
    const Choice choice = Choose(text, size);
    if (choice.isDefault) {
        return MeasureText(text, size);
    }
    return static_cast<int>(
        std::lround(MeasureTextEx(choice.font, text, static_cast<float>(size), choice.spacing).x));
}

void UiText_Draw(const char* text, int x, int y, int size, Color colour) {
    const Choice choice = Choose(text, size);
    if (choice.isDefault) {
        DrawText(text, x, y, size, colour);
    } else {
        DrawTextEx(choice.font, text, Vector2{static_cast<float>(x), static_cast<float>(y)},
                   static_cast<float>(size), choice.spacing, colour);
    }
    if (recording != nullptr && text[0] != '\0') {
        recording->push_back(
            {text,
             Rectangle{static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>(UiText_Width(text, size)), static_cast<float>(size)},
             UiText_Unshown(text)});
    }
}

void UiText_DrawWith(const Font& font, const char* text, Vector2 at, float size, float spacing,
                     Color colour) {
    DrawTextEx(font, text, at, size, spacing, colour);
    if (recording != nullptr && text[0] != '\0') {
        const Vector2 measured = MeasureTextEx(font, text, size, spacing);
        std::vector<int> unshown;
        for (int c : Codepoints(text)) {
            if (!Holds(font, c)) {
                unshown.push_back(c);
            }
        }
        recording->push_back({text, Rectangle{at.x, at.y, measured.x, size}, unshown});
    }
}

void UiText_DrawShadowed(const char* text, int x, int y, int size, Color colour, int shadow,
                         Color shadowColour) {
    std::vector<UiTextDrawn>* keep = recording;
    recording = nullptr;  // the shadow is the same text, one record is enough
    UiText_Draw(text, x + shadow, y + shadow, size, shadowColour);
    recording = keep;
    UiText_Draw(text, x, y, size, colour);
}

int UiText_FitSize(const char* text, int size, int width) {
    while (size > kUiTextSmallest && UiText_Width(text, size) > width) {
        --size;
    }
    return size;
}

std::vector<int> UiText_Unshown(const char* text) {
    const std::vector<int> codepoints = Codepoints(text);
    // Any size picks the same kind of font; the small atlas stands for both.
    const Choice choice = Choose(text, kSmallPixels);
    std::vector<int> unshown;
    for (int c : codepoints) {
        const bool shown = choice.isDefault && choice.font.glyphs == GetFontDefault().glyphs
                               ? InDefault(c)
                               : Holds(choice.font, c);
        if (!shown) {
            unshown.push_back(c);
        }
    }
    return unshown;
}

void UiText_Record(std::vector<UiTextDrawn>* into) {
    recording = into;
}
