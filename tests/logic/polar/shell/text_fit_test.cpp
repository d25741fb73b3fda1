/*
 * Checks how text is fitted into a rectangle: which font and which lines are chosen, and where the
 * rectangle itself ends up. The fitting tests use fake fonts, listed from largest to smallest, so
 * the expected results follow from letter counts and line heights and no real font is loaded. The
 * last test needs no fonts, only the edges and anchors of places.
 */
#include "shell/text_fit.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

namespace {

// Monospaced stand-ins for the game's fonts: a letter (not a byte) is
// `advance` pixels wide.
TextMeasure mono(float advance, float lineHeight) {
    return {lineHeight, lineHeight, [advance](const std::string& text) {
                float letters = 0;
                for (char byte : text) {
                    // UTF-8 continuation bytes have 10 as their top two bits, so skipping them
                    // counts each letter once.
                    letters += (static_cast<unsigned char>(byte) & 0xc0) != 0x80 ? 1 : 0;
                }
                return letters * advance;
            }};
}
const std::vector<TextMeasure> kFonts = {mono(18, 35), mono(14, 28), mono(11, 21)};

struct FitCase {
    const char* what;
    const char* text;
    float width;
    float height;
    size_t font;
    std::vector<std::string> lines;
};

TEST(TextFitTest, KeepsShrinksOrWraps) {
    // In the six-word case, the 14-pixel font needs three lines, 3 x 28 = 84, over the height of
    // 64; the 11-pixel font needs 3 x 21 = 63 and fits.
    const FitCase cases[] = {
        {"fits in its own font", "Play", 200, 40, 0, {"Play"}},
        {"shrinks to the next font", "Spielen!!", 140, 40, 1, {"Spielen!!"}},
        {"shrinks to the smallest", "noch nicht gewonnen", 250, 40, 2, {"noch nicht gewonnen"}},
        {"wraps when no font takes one line",
         "one two three four",
         180,
         80,
         0,
         {"one two", "three four"}},
        {"wraps in a smaller font when the lines are too many",
         "one two three four five six",
         140,
         64,
         2,
         {"one two", "three four", "five six"}},
        // Letters, not bytes: 9 Cyrillic letters are 18 bytes.
        {"counts letters", "Спасибо!!", 9 * 18, 40, 0, {"Спасибо!!"}},
    };
    for (const auto& c : cases) {
        const TextFit fit = fitText(c.text, textPlaceLeft(0, 0, c.width, c.height), kFonts);
        EXPECT_EQ(fit.font, c.font) << c.what;
        EXPECT_EQ(fit.lines, c.lines) << c.what;
    }
}

TEST(TextFitTest, ARowAsHighAsTheLettersKeepsItsFont) {
    // A 24-pixel font's lines are 28 apart; a row of 27 holds one line.
    const std::vector<TextMeasure> fonts = {{28, 24, kFonts[1].width}, {21, 18, kFonts[2].width}};
    const TextFit fit = fitText("Music: 70 %", textPlaceLeft(0, 0, 600, 27), fonts);
    EXPECT_EQ(fit.font, 0u);
    EXPECT_EQ(fit.lines, (std::vector<std::string>{"Music: 70 %"}));
}

TEST(TextFitTest, AWordWiderThanThePlaceBreaksBetweenLetters) {
    // Eleven pixels a letter in the smallest font: four letters a line.
    const TextFit fit = fitText("Жизньжизнь", textPlaceLeft(0, 0, 44, 200), kFonts);
    // Two letters a line in the 18-pixel font would take five lines, 175 high, and fit the 200,
    // yet the smallest font is expected: a word is split only once no font holds it whole.
    EXPECT_EQ(fit.font, 2u);
    EXPECT_EQ(fit.lines, (std::vector<std::string>{"Жизн", "ьжиз", "нь"}));
}

TEST(TextFitTest, PlacesAnchorAndStayInTheWindow) {
    const TextPlace centred = textPlaceCentred(620, 320, 1200, 50);
    EXPECT_FLOAT_EQ(centred.left, 20);
    EXPECT_FLOAT_EQ(centred.right, 1220);
    EXPECT_FLOAT_EQ(centred.anchorX(), 620);
    EXPECT_EQ(centred.align, ALLEGRO_ALIGN_CENTRE);
    EXPECT_FLOAT_EQ(textPlaceRight(1260, 0, 600, 30).anchorX(), 1260);
    EXPECT_FLOAT_EQ(textPlaceLeft(30, 0, 90, 30).anchorX(), 30);

    // Centred on -50, the place would span -330 to 230 and end at 760. It is moved, not cut, so
    // the width stays 560 and the bottom lands on 720.
    const TextPlace offLeft = textPlaceInWindow(textPlaceCentred(-50, 700, 560, 60));
    EXPECT_FLOAT_EQ(offLeft.left, 0);
    EXPECT_FLOAT_EQ(offLeft.right, 560);
    EXPECT_FLOAT_EQ(offLeft.bottom, 720);
    const TextPlace offRight = textPlaceInWindow(textPlaceCentred(1250, 10, 560, 60));
    EXPECT_FLOAT_EQ(offRight.right, 1280);
    EXPECT_FLOAT_EQ(offRight.top, 10);
}

}  // namespace
