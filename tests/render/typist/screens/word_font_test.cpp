// Words of other scripts drawn with real glyphs: every character of a Latin
// Extended, a Greek and a Cyrillic word is a glyph the font reports for that
// very character (never raylib's "?" stand-in), and it lands on the screen
// where and as large as that glyph says. The window is the render tests'
// own (render_test.cpp).
#include "screens/word_font.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "look/font_file.h"
#include "words/utf8.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
constexpr float kSize = 45.0f;  // the word's size in the game
const std::string kData = TEST_DATA_DIR;

// The box starts inside out, so the first lit pixel sets all four sides. With no ink at all, right
// stays -1, left stays 800 and pixels stays 0, which is why the glyph test checks pixels before
// the box.
struct Ink {
    int left = kW;
    int top = kH;
    int right = -1;
    int bottom = -1;
    long pixels = 0;
};

// Where the white text drawn at (100, 100) left its ink.
Ink Drawn(const Font& font, const std::string& text) {
    RenderTexture2D target = LoadRenderTexture(kW, kH);
    BeginTextureMode(target);
    ClearBackground(Color{0, 0, 0, 255});
    DrawTextEx(font, text.c_str(), Vector2{100, 100}, kSize, 3, Color{255, 255, 255, 255});
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    // A render texture reads back bottom row first. Without the flip, top and bottom would be
    // swapped and the baseline checks would measure the wrong edge.
    ImageFlipVertical(&image);
    // The cast to Color below needs four bytes a pixel in this order.
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const Color*>(image.data);
    Ink ink;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // White on black makes the three colours equal, so red alone tells coverage; the faint
            // half of an antialiased edge is not counted as ink.
            if (pixels[y * kW + x].r > 127) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.pixels;
            }
        }
    }
    UnloadImage(image);
    UnloadRenderTexture(target);
    return ink;
}

// Splits a UTF-8 word by the byte count the decoder returns, so that count must be above zero for
// the loop to advance. Each test word is 8 bytes long and gives 4 characters of 2 bytes.
std::vector<std::string> Characters(const std::string& word) {
    std::vector<std::string> characters;
    for (size_t at = 0; at < word.size();) {
        int codepoint = 0;
        const int bytes =
            Utf8_Decode(word.data() + at, static_cast<int>(word.size() - at), &codepoint);
        characters.push_back(word.substr(at, static_cast<size_t>(bytes)));
        at += static_cast<size_t>(bytes);
    }
    return characters;
}

// Loads the fonts once for the whole suite and shares them through static members, so the tests
// must leave them unchanged.
class WordGlyphs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Dictionary* list = dictionary_init();
        list->count = 3;
        // The entries point at string literals, so nothing may write through them.
        list->words = new char* [3] {
            const_cast<char*>(kWords[0]), const_cast<char*>(kWords[1]), const_cast<char*>(kWords[2])
        };
        codepoints = new std::vector<int>(WordFont_Codepoints(list));
        font = WordFont_Load((kData + "/res/hippie.ttf").c_str(),
                             (kData + "/res/fallback.ttf").c_str(), *codepoints);
        // The game font loaded without the word characters, as the reference for the ASCII
        // comparison.
        asciiFont = FontFile_Load((kData + "/res/hippie.ttf").c_str());
    }
    static void TearDownTestSuite() {
        UnloadFont(font);
        UnloadFont(asciiFont);
        delete codepoints;
    }
    static constexpr const char* kWords[3] = {
        "\xc5\xbb\xc3\xb3\xc5\x82\xc4\x87",  // Żółć, Latin Extended
        "\xce\x9b\xce\xad\xce\xbe\xce\xb7",  // Λέξη
        "\xd0\xa1\xd0\xbd\xd0\xb5\xd0\xb3",  // Снег
    };
    static Font font;
    static Font asciiFont;
    static std::vector<int>* codepoints;
};
Font WordGlyphs::font{};
Font WordGlyphs::asciiFont{};
std::vector<int>* WordGlyphs::codepoints = nullptr;

TEST_F(WordGlyphs, EveryCharacterIsAGlyphOfItsOwnDrawnWhereTheFontSays) {
    ASSERT_TRUE(WordFont_Missing(font, *codepoints).empty());
    // DrawTextEx scales by the same ratio, so glyph measures times this are screen pixels: a base
    // size of 90 would give 0.5.
    const float scale = kSize / static_cast<float>(font.baseSize);
    const Ink unknown = Drawn(font, "\xe2\x98\x83");  // ☃, in neither font: raylib's "?"
    for (const char* word : kWords) {
        for (const std::string& character : Characters(word)) {
            SCOPED_TRACE(character);
            int codepoint = 0;
            Utf8_Decode(character.data(), static_cast<int>(character.size()), &codepoint);
            const int index = GetGlyphIndex(font, codepoint);
            // GetGlyphIndex falls back to another glyph when the codepoint is absent, so a
            // returned index proves nothing until the glyph's own value is compared.
            ASSERT_EQ(font.glyphs[index].value, codepoint) << "no glyph of its own";
            const Rectangle rec = font.recs[index];
            const GlyphInfo& glyph = font.glyphs[index];
            const Ink ink = Drawn(font, character);
            ASSERT_GT(ink.pixels, 0) << "nothing drawn";
            // the atlas piece, padding and all, scaled to the word's size
            const float left = 100 + (glyph.offsetX - font.glyphPadding) * scale;
            const float top = 100 + (glyph.offsetY - font.glyphPadding) * scale;
            const float width = (rec.width + 2.0f * font.glyphPadding) * scale;
            const float height = (rec.height + 2.0f * font.glyphPadding) * scale;
            // One pixel of slack on each side absorbs rounding and texture filtering.
            EXPECT_GE(ink.left, left - 1);
            EXPECT_GE(ink.top, top - 1);
            EXPECT_LE(ink.right, left + width + 1);
            EXPECT_LE(ink.bottom, top + height + 1);
            // most of the glyph's own box is used: no small stand-in inside it
            EXPECT_GT(ink.right - ink.left + 1, rec.width * scale * 0.8f);
            // Both ends are inclusive, hence the + 1: ink in rows 100 to 119 is 20 pixels high.
            EXPECT_GT(ink.bottom - ink.top + 1, rec.height * scale * 0.8f);
            EXPECT_FALSE(ink.left == unknown.left && ink.right == unknown.right &&
                         ink.top == unknown.top && ink.pixels == unknown.pixels)
                << "drawn as the unknown character";
        }
    }
}

TEST_F(WordGlyphs, GlyphsFromTheSecondFontStandOnTheGameFontsBaseline) {
    const Ink capital = Drawn(font, "H");
    for (const char* letter : {"\xd0\xa1", "\xce\x9b", "\xc5\xbb"}) {  // С Λ Ż
        const Ink ink = Drawn(font, letter);
        // Only the bottoms are compared, since Ż carries a dot above and is taller than H. Two
        // pixels allow for the round С dipping slightly below flat letters.
        EXPECT_NEAR(ink.bottom, capital.bottom, 2) << letter;
    }
    // Λ and С come from DejaVu, scaled to the game font's capitals
    const Ink lambda = Drawn(font, "\xce\x9b");
    EXPECT_NEAR(lambda.bottom - lambda.top, capital.bottom - capital.top, 3);
}

TEST_F(WordGlyphs, AsciiGlyphsAreTheGameFontsOwn) {
    for (int codepoint : {'a', 'H', 'z', '?', '0'}) {
        const GlyphInfo& mixed = font.glyphs[GetGlyphIndex(font, codepoint)];
        const GlyphInfo& plain = asciiFont.glyphs[GetGlyphIndex(asciiFont, codepoint)];
        // Equal sizes are asserted first because memcmp reads the byte count worked out from the
        // plain glyph in both images.
        ASSERT_EQ(mixed.image.width, plain.image.width) << static_cast<char>(codepoint);
        ASSERT_EQ(mixed.image.height, plain.image.height) << static_cast<char>(codepoint);
        EXPECT_EQ(mixed.offsetY, plain.offsetY);
        EXPECT_EQ(mixed.advanceX, plain.advanceX);
        EXPECT_EQ(std::memcmp(mixed.image.data, plain.image.data,
                              static_cast<size_t>(GetPixelDataSize(
                                  plain.image.width, plain.image.height, plain.image.format))),
                  0)
            << static_cast<char>(codepoint);
    }
    // Round brackets make one element, 'a'; braces would make two, 1 and 'a'.
    const std::vector<int> asciiOnly(1, 'a');
    EXPECT_TRUE(WordFont_IsAscii(asciiOnly));
}
}  // namespace
