// A text's words: split at any space with punctuation kept, composed as
// lists are, given in order, the escaped ones missed, and the place to go
// on from.
#include "words/passage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Words = std::vector<std::string>;

// Feeds small texts and the game's own text files through the word splitter, then walks the
// resulting lists as a game would. The splitting tests compare whole word lists and the count of
// words left out. The play tests start a play at a place, then alternate between asking for a word
// and reporting it typed or escaped, and check the missed words and the place afterwards. The last
// test ties the two to real data by reading each listed text from the test data folder.
TEST(Passage, WordsComeAsTheTextHasThemWithTheirPunctuation) {
    const struct {
        const char* name;
        std::string text;
        Words words;
        int leftOut;
    } cases[] = {
        {"sentences",
         "Snow fell. The quick, brown fox ran!\nIt sat by the fire.\n",
         {"Snow", "fell.", "The", "quick,", "brown", "fox", "ran!", "It", "sat", "by", "the",
          "fire."},
         0},
        {"quotes and dashes",
         "\"Yes,\" she said -- (twice).",
         {"\"Yes,\"", "she", "said", "--", "(twice)."},
         0},
        {"runs of spaces, tabs and CRLF",
         "  one\t\ttwo \r\n\r\nthree  ",
         {"one", "two", "three"},
         0},
        {"no-break and ideographic spaces", "a\u00A0b\u3000c\u2009d", {"a", "b", "c", "d"}, 0},
        {"byte-order mark", "\xEF\xBB\xBFHello world", {"Hello", "world"}, 0},
        {"decomposed accents are composed", "e\u0301te\u0301", {"\u00E9t\u00E9"}, 0},
        {"other scripts", "Снег идёт. Grüße!", {"Снег", "идёт.", "Grüße!"}, 0},
        {"not UTF-8 left out", "good \xFF\xFE bad", {"good", "bad"}, 1},
        {"untypeable left out", "zero\u200Bwidth ok", {"ok"}, 1},
        {"empty", "", {}, 0},
        {"only spaces", " \n\t ", {}, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes a count that is never written fail even in the rows that expect 0.
        int leftOut = -1;
        EXPECT_EQ(Passage_Words(c.text, &leftOut), c.words) << c.name;
        EXPECT_EQ(leftOut, c.leftOut) << c.name;
    }
}

TEST(Passage, AWordLongerThanTheBufferIsCutBeforeACharacter) {
    std::string word;
    // As many characters as the limit has bytes, at two bytes each, gives a word twice as long as
    // allowed.
    for (int i = 0; i < kPassageMaxWordBytes; ++i) {
        word += "\u00E9";  // two bytes each
    }
    const Words words = Passage_Words(word + " next");
    ASSERT_EQ(words.size(), 2u);
    // Holds only while the limit is even; with an odd one, a cut before a whole two-byte character
    // would leave one byte less.
    EXPECT_EQ(words[0].size(), static_cast<size_t>(kPassageMaxWordBytes));
    EXPECT_EQ(words[0].substr(0, 2), "\u00E9");
    // The cut-off remainder is dropped rather than given as a word of its own, so "next" comes
    // second.
    EXPECT_EQ(words[1], "next");
}

TEST(Passage, PlayGivesTheWordsInOrderAndKeepsTheMissed) {
    const Words text = {"one", "two,", "three.", "four"};
    // Typed (t) or escaped (e) for each word given.
    const struct {
        const char* name;
        int first;
        std::string outcomes;
        Words given;
        Words missed;
        bool finished;
        // Index of the first word not yet done, or 0 once the text is finished. With "tt" from 0,
        // words 0 and 1 are done and "three." is only shown, so the place is 2.
        int place;
    } cases[] = {
        {"all typed", 0, "tttt", text, {}, true, 0},
        {"two escaped", 0, "tete", text, {"two,", "four"}, true, 0},
        {"ended on the third word", 0, "tt", {"one", "two,", "three."}, {}, false, 2},
        {"ended after an escape", 0, "te", {"one", "two,", "three."}, {"two,"}, false, 2},
        {"from a remembered place", 2, "tt", {"three.", "four"}, {}, true, 0},
        {"a place past the end starts over", 9, "t", {"one", "two,"}, {}, false, 1},
        {"a negative place starts over", -3, "", {"one"}, {}, false, 0},
    };
    for (const auto& c : cases) {
        PassagePlay play = Passage_Start(text, c.first);
        Words given;
        std::string word;
        for (char outcome : c.outcomes) {
            ASSERT_TRUE(Passage_NextWord(&play, &word)) << c.name;
            given.push_back(word);
            // Each word is reported before the next is asked for; an escape moves the play on just
            // as typing does, but also adds the word to the missed ones.
            Passage_WordDone(&play, outcome == 't');
        }
        // The game shows the next word, if any, before it ends.
        if (Passage_NextWord(&play, &word)) {
            // This word is given but never reported, so it counts neither as missed nor as done,
            // and the place stays on it.
            given.push_back(word);
        }
        EXPECT_EQ(given, c.given) << c.name;
        EXPECT_EQ(play.missed, c.missed) << c.name;
        EXPECT_EQ(Passage_Finished(play), c.finished) << c.name;
        EXPECT_EQ(Passage_Place(play), c.place) << c.name;
    }
}

TEST(Passage, TheMissedWordsPlayAgainAsATextOfTheirOwn) {
    PassagePlay play = Passage_Start({"a", "b", "c"}, 0);
    std::string word;
    while (Passage_NextWord(&play, &word)) {
        Passage_WordDone(&play, word != "b" && word != "c");
    }
    ASSERT_EQ(play.missed, (Words{"b", "c"}));
    // The missed list has the same type as a text, so it can start a new play directly.
    PassagePlay again = Passage_Start(play.missed, 0);
    Words given;
    while (Passage_NextWord(&again, &word)) {
        given.push_back(word);
        Passage_WordDone(&again, true);
    }
    EXPECT_EQ(given, (Words{"b", "c"}));
    EXPECT_TRUE(again.missed.empty());
    EXPECT_EQ(again.completed, 2);
}

// The game's own texts: every word of each can be typed, and each is long
// enough for a game or two.
TEST(PassageTexts, EveryTextOfTheGameReadsWhole) {
    const std::string folder = std::string(TEST_DATA_DIR) + "/texts/";
    const struct {
        const char* file;
        const char* first;
        const char* last;
    } texts[] = {
        {"first_steps.txt", "Rest", "page."},   {"christmas_carol.txt", "Marley", "mourner."},
        {"alice.txt", "Alice", "her."},         {"sterntaler.txt", "Es", "Feld."},
        {"chaperon_rouge.txt", "Il", "rouge."}, {"zimnee_utro.txt", "Мороз", "блестит."},
    };
    for (const auto& text : texts) {
        // Binary mode hands over the bytes unchanged, line endings included, for the splitter to
        // deal with.
        std::ifstream in(folder + text.file, std::ios::binary);
        ASSERT_TRUE(in) << text.file;
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        int leftOut = -1;
        const Words words = Passage_Words(bytes, &leftOut);
        EXPECT_EQ(leftOut, 0) << text.file;
        // Has to stop the test on failure, since front() and back() below are undefined on an
        // empty list.
        ASSERT_GE(words.size(), 40u) << text.file;
        EXPECT_EQ(words.front(), text.first) << text.file;
        EXPECT_EQ(words.back(), text.last) << text.file;
        for (const std::string& word : words) {
            // Typographic quotes and dashes are no key's on most layouts.
            for (const char* mark :
                 {"\u2014", "\u2013", "\u201C", "\u201D", "\u2018", "\u2019", "\u00AB", "\u00BB"}) {
                EXPECT_EQ(word.find(mark), std::string::npos) << text.file << ": " << word;
            }
        }
    }
}
