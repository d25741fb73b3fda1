/*
 * Builds the font for the words in two steps: WordFont_Codepoints collects the characters a list
 * needs, and WordFont_Load turns them into one raylib Font. Printable ASCII goes straight to
 * FontFile_Load. Otherwise the game font's glyphs come first, the fallback font supplies the
 * absent ones, scaled and shifted by comparing the two fonts' H, and one atlas holds them all.
 * Glyph images change hands by shallow copy on the way, so each step frees just what it has not
 * passed on.
 */
#include "screens/word_font.h"

#include <algorithm>
#include <cmath>

#include "look/font_file.h"
#include "words/case_fold.h"
#include "words/utf8.h"

namespace {
// The letter whose height and baseline the two fonts are matched on.
constexpr int kMeasureGlyph = 'H';

struct Glyphs {
    GlyphInfo* glyphs = nullptr;  // raylib's allocation
    int count = 0;
};

// The glyphs the font file has of the code points, rendered at pixels.
Glyphs LoadGlyphs(const char* path, int pixels, const std::vector<int>& codepoints) {
    Glyphs loaded;
    // raylib loads its 95 default glyphs for an empty request.
    if (codepoints.empty() || !FileExists(path) || !FontFile_IsWhole(path)) {
        return loaded;
    }
    int size = 0;
    unsigned char* data = LoadFileData(path, &size);
    if (data == nullptr) {
        return loaded;
    }
    loaded.glyphs = LoadFontData(data, size, pixels, codepoints.data(),
                                 static_cast<int>(codepoints.size()), FONT_DEFAULT, &loaded.count);
    UnloadFileData(data);
    return loaded;
}

void UnloadGlyphs(Glyphs& loaded, int from) {
    for (int i = from; i < loaded.count; ++i) {
        UnloadImage(loaded.glyphs[i].image);
    }
    MemFree(loaded.glyphs);
    loaded = Glyphs{};
}

const GlyphInfo* Find(const Glyphs& loaded, int codepoint) {
    for (int i = 0; i < loaded.count; ++i) {
        if (loaded.glyphs[i].value == codepoint) {
            return &loaded.glyphs[i];
        }
    }
    return nullptr;
}

// The measure letter's height and the row its bottom stands on, in pixels.
struct Measure {
    int height = 0;
    int baseline = 0;
};

Measure MeasureOf(const GlyphInfo* glyph) {
    if (glyph == nullptr) {
        return {};
    }
    // offsetY counts down from the top of the line: an H at offsetY 6 with an image 20 pixels high
    // has its baseline at 26.
    return {glyph->image.height, glyph->offsetY + glyph->image.height};
}

// The glyphs the game font lacks, from the fallback font, scaled and moved to
// stand like the game font's letters. Appended to out.
void AddFallbackGlyphs(const char* path, const std::vector<int>& missing, Measure game,
                       std::vector<GlyphInfo>& out) {
    int pixels = kWordFontPixels;
    Glyphs probe = LoadGlyphs(path, kWordFontPixels, {kMeasureGlyph});
    const Measure own = MeasureOf(Find(probe, kMeasureGlyph));
    UnloadGlyphs(probe, 0);
    if (game.height > 0 && own.height > 0) {
        // With a game H 22 pixels tall and a fallback H 24 tall at size 32, the size becomes 32 *
        // 22 / 24 = 29.3, rounded to 29.
        pixels = static_cast<int>(
            std::lround(static_cast<double>(kWordFontPixels) * game.height / own.height));
    }
    std::vector<int> wanted = missing;
    // H is loaded again so that the shift is measured at the final size, after rounding.
    wanted.push_back(kMeasureGlyph);
    Glyphs loaded = LoadGlyphs(path, pixels, wanted);
    const Measure scaled = MeasureOf(Find(loaded, kMeasureGlyph));
    // A game baseline of 26 against 24 gives a shift of 2, moving the glyphs down. If either H is
    // absent they stay where they are.
    const int shift = game.height > 0 && scaled.height > 0 ? game.baseline - scaled.baseline : 0;
    const bool measureWanted =
        std::find(missing.begin(), missing.end(), kMeasureGlyph) != missing.end();
    for (int i = 0; i < loaded.count; ++i) {
        GlyphInfo glyph = loaded.glyphs[i];
        // An H loaded just for measuring is freed here, because out never receives it.
        if (glyph.value == kMeasureGlyph && !measureWanted) {
            UnloadImage(glyph.image);
            continue;
        }
        glyph.offsetY += shift;
        out.push_back(glyph);
    }
    // Only the array goes; the remaining images now belong to the entries in out.
    MemFree(loaded.glyphs);
}
}  // namespace

std::vector<int> WordFont_Codepoints(const Dictionary* dict) {
    // One flag per code point removes duplicates and, read back in index order, gives a sorted
    // list.
    std::vector<bool> used(static_cast<size_t>(kMaxCodepoint) + 1, false);
    for (int c = kFirstAsciiGlyph; c <= kLastAsciiGlyph; ++c) {
        used[static_cast<size_t>(c)] = true;
    }
    for (int w = 0; dict != nullptr && w < dict->count; ++w) {
        const char* word = dict->words[w];
        for (const char* at = word; *at != '\0';) {
            int codepoint = 0;
            const int bytes = Utf8_Decode(at, kMaxUtf8Bytes, &codepoint);
            if (bytes == 0) {
                // A byte that does not decode is skipped alone, so the loop still advances.
                ++at;
                continue;
            }
            if (Utf8_IsPrintable(codepoint)) {
                used[static_cast<size_t>(codepoint)] = true;
            }
            at += bytes;
        }
    }
    std::vector<int> codepoints;
    for (int c = 0; c <= kMaxCodepoint; ++c) {
        if (used[static_cast<size_t>(c)]) {
            codepoints.push_back(c);
        }
    }
    // The lower-case forms, looked up once a character rather than once a
    // letter of the list.
    const size_t own = codepoints.size();
    // own was taken before the loop, so the forms appended here are not visited themselves. They
    // land at the end, hence the sort below.
    for (size_t i = 0; i < own; ++i) {
        const int lower = CaseFold_Lower(codepoints[i]);
        if (!used[static_cast<size_t>(lower)]) {
            used[static_cast<size_t>(lower)] = true;
            codepoints.push_back(lower);
        }
    }
    std::sort(codepoints.begin(), codepoints.end());
    return codepoints;
}

bool WordFont_IsAscii(const std::vector<int>& codepoints) {
    return std::all_of(codepoints.begin(), codepoints.end(),
                       [](int c) { return c >= kFirstAsciiGlyph && c <= kLastAsciiGlyph; });
}

Font WordFont_Load(const char* gamePath, const char* fallbackPath,
                   const std::vector<int>& codepoints) {
    if (WordFont_IsAscii(codepoints)) {
        return FontFile_Load(gamePath);
    }
    Glyphs own = LoadGlyphs(gamePath, kWordFontPixels, codepoints);
    // Copies the structs but not their pixels, which is why only the array is freed below. If the
    // game font gave nothing, this is empty and every code point counts as missing.
    std::vector<GlyphInfo> glyphs(own.glyphs, own.glyphs + own.count);
    std::vector<int> missing;
    for (int codepoint : codepoints) {
        if (Find(own, codepoint) == nullptr) {
            missing.push_back(codepoint);
        }
    }
    // Measured before the array is freed, since Find returns a pointer into it.
    const Measure game = MeasureOf(Find(own, kMeasureGlyph));
    MemFree(own.glyphs);
    if (!missing.empty()) {
        AddFallbackGlyphs(fallbackPath, missing, game, glyphs);
    }
    if (glyphs.empty()) {
        TraceLog(LOG_WARNING, "FONT: neither [%s] nor [%s] could be read, the default font is used",
                 gamePath, fallbackPath);
        return GetFontDefault();
    }

    Font font{};
    font.baseSize = kWordFontPixels;
    font.glyphPadding = kWordFontPadding;
    font.glyphCount = static_cast<int>(glyphs.size());
    // UnloadFont frees this array with raylib's allocator, so it cannot be the vector's storage.
    font.glyphs =
        static_cast<GlyphInfo*>(MemAlloc(static_cast<unsigned>(glyphs.size() * sizeof(GlyphInfo))));
    std::copy(glyphs.begin(), glyphs.end(), font.glyphs);
    Image atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, font.baseSize,
                                    font.glyphPadding, 0);
    // The upload needs an open window with its OpenGL context.
    font.texture = LoadTextureFromImage(atlas);
    // Each glyph's image becomes its piece of the atlas, as raylib's own
    // loader leaves them, so that UnloadFont releases everything.
    for (int i = 0; i < font.glyphCount; ++i) {
        UnloadImage(font.glyphs[i].image);
        font.glyphs[i].image = ImageFromImage(atlas, font.recs[i]);
    }
    UnloadImage(atlas);

    const std::vector<int> unknown = WordFont_Missing(font, codepoints);
    if (!unknown.empty()) {
        TraceLog(LOG_WARNING,
                 "FONT: %d characters of the word list are in neither font (U+%04X first)",
                 static_cast<int>(unknown.size()), unknown.front());
    }
    // own.count is still valid after its array is freed: 120 glyphs in all with 95 from the game
    // font reports 25.
    TraceLog(LOG_INFO, "FONT: word font: %d glyphs, %d from [%s]", font.glyphCount,
             font.glyphCount - (own.count), fallbackPath);
    return font;
}

std::vector<int> WordFont_Missing(const Font& font, const std::vector<int>& codepoints) {
    std::vector<int> missing;
    for (int codepoint : codepoints) {
        bool found = false;
        for (int i = 0; i < font.glyphCount && !found; ++i) {
            found = font.glyphs[i].value == codepoint;
        }
        if (!found) {
            missing.push_back(codepoint);
        }
    }
    return missing;
}
