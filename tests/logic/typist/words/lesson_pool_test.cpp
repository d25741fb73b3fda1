// A lesson's pools over the English, German and Russian lists and many
// seeds: every word is made of open letters only, half of them hold the
// focused letter, and a list with too few such words fills the pool with
// made-up words that follow its own letter pairs.
#include "words/lesson_pool.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "words/gameplay.h"
#include "words/lesson.h"
#include "words/made_up_words.h"

namespace {
// Seeds run from 1 to this number for each lesson, so a pool test draws 40 pools; the made-up word
// test scales both its tries and its threshold from it.
constexpr int kSeeds = 40;

// The name only labels failure messages; the path is what gets loaded.
struct ListCase {
    const char* name;
    std::string path;
};

// The order matters: TheLettersAreEachListsOwn picks its lists by position, 0 to 3, so a new list
// belongs at the end.
std::vector<ListCase> Lists() {
    return {{"English", std::string(TEST_DATA_DIR) + "/words"},
            {"German", std::string(TEST_FIXTURE_DIR) + "/typist/lesson_de"},
            {"French", std::string(TEST_FIXTURE_DIR) + "/typist/lesson_fr"},
            {"Russian", std::string(TEST_FIXTURE_DIR) + "/typist/lesson_ru"}};
}

// True for no letters at all, so callers first assert Lesson_WordLetters, which refuses a word
// without letters.
bool AllOpen(const std::vector<int>& letters, const std::vector<int>& open) {
    return std::all_of(letters.begin(), letters.end(), [&open](int letter) {
        return std::find(open.begin(), open.end(), letter) != open.end();
    });
}

// True when every pair of the word (its start and end too) is in the list.
bool FollowsThePairs(const LetterPairs& pairs, const std::vector<int>& letters) {
    // 0 stands for the word's edge on both sides: "on" is checked as (0, o), (o, n) and (n, 0).
    int previous = 0;
    for (int letter : letters) {
        if (MadeUpWords_PairCount(pairs, previous, letter) == 0) {
            return false;
        }
        previous = letter;
    }
    // Without this last pair, a word ending in a letter that ends no word of the list would pass.
    return MadeUpWords_PairCount(pairs, previous, 0) > 0;
}

// Takes the word without its line feed and adds it back, because the dictionary's entries keep
// theirs. The match is exact, upper and lower case included.
bool InList(const Dictionary* dict, const std::string& word) {
    for (int i = 0; i < dict->count; ++i) {
        if (dict->words[i] == word + "\n") {
            return true;
        }
    }
    return false;
}

// Each word and the array holding them are separate allocations, so the words go first; n has to
// be the number of words the pool was drawn with.
void FreePool(char** pool, int n) {
    for (int i = 0; i < n; ++i) {
        delete[] pool[i];
    }
    delete[] pool;
}
}  // namespace

TEST(LessonPool, EveryWordOfEveryListIsMadeOfOpenLettersAcrossSeeds) {
    for (const ListCase& c : Lists()) {
        Dictionary* list = dictionary_start(c.path.c_str());
        ASSERT_NE(list, nullptr) << c.name;
        const std::vector<int> order = Lesson_LetterOrder(list);
        ASSERT_GE(order.size(), 20u) << c.name;
        const LetterPairs& pairs = MadeUpWords_Pairs(list);
        // The start, and a lesson some letters further on with a focus.
        for (int extra : {0, 4}) {
            // Starts with six open letters, so an extra of 4 gives ten. The player sets no focus
            // here: Lesson_Focus then gives the newest letter opened after the start, or 0 when
            // none was.
            LessonState lesson = Lesson_Start(order, {}, 0, 35);
            for (int i = 0; i < extra; ++i) {
                Lesson_OpenNext(&lesson);
            }
            const int focus = Lesson_Focus(lesson);
            EXPECT_EQ(focus != 0, extra > 0);
            for (int seed = 1; seed <= kSeeds; ++seed) {
                // Seeding right before each draw keeps a failing seed repeatable on its own,
                // whatever the earlier seeds drew.
                SetRandomSeed(static_cast<unsigned>(seed));
                LessonPoolCount count;
                char** pool = LessonPool_Draw(list, lesson.open, focus, kPoolWords, &count);
                ASSERT_NE(pool, nullptr);
                int holding = 0;
                for (int i = 0; i < kPoolWords; ++i) {
                    std::vector<int> letters;
                    ASSERT_TRUE(Lesson_WordLetters(pool[i], &letters)) << c.name << pool[i];
                    EXPECT_TRUE(AllOpen(letters, lesson.open)) << c.name << ": " << pool[i];
                    EXPECT_EQ(std::string(pool[i]).back(), '\n');
                    std::string word(pool[i]);
                    word.pop_back();
                    // A word that is not in the list has to be made up, and only such words are
                    // held to the pair rule.
                    if (!InList(list, word)) {
                        EXPECT_TRUE(FollowsThePairs(pairs, letters)) << c.name << ": " << word;
                    }
                    // A word counts once however often it holds the focus. With focus 0 nothing
                    // matches, and the check on the total is skipped.
                    holding += std::count(letters.begin(), letters.end(), focus) > 0 ? 1 : 0;
                }
                if (focus != 0) {
                    EXPECT_GE(holding, kPoolWords / 2) << c.name << " seed " << seed;
                }
                // Comparing the two conditions checks both directions: words are made up when too
                // few fit, and none when enough do.
                EXPECT_EQ(count.madeUp > 0, count.fitting < kPoolWords) << c.name;
                FreePool(pool, kPoolWords);
            }
        }
        delete list;
    }
}

TEST(LessonPool, TheLettersAreEachListsOwn) {
    const struct {
        // Position in Lists().
        int list;
        std::string first;
        std::string own;  // letters of the language that must come in their turn
        bool cyrillic;    // every letter of the order is
    } cases[] = {
        {0, "E", "", false},
        {1, "E", "\u00E4\u00F6\u00FC\u00DF", false},
        {2, "E", "\u00E9\u00E8\u00EA\u00E7\u0153", false},
        {3, "\u041E", "\u0451\u0449\u044C", true},
    };
    for (const auto& c : cases) {
        // The temporary vector lives until the end of this full expression, so the path stays
        // valid during the call.
        Dictionary* list = dictionary_start(Lists()[static_cast<size_t>(c.list)].path.c_str());
        const std::vector<int> order = Lesson_LetterOrder(list);
        LessonState lesson = Lesson_Start(order, {}, 0, 35);
        EXPECT_EQ(Lesson_LettersText({lesson.open.front()}), c.first) << c.list;
        for (int letter : Lesson_LettersFromUtf8(c.own)) {
            EXPECT_NE(std::find(order.begin(), order.end(), letter), order.end())
                << "list " << c.list << " lacks U+" << std::hex << letter;
        }
        for (int letter : order) {
            // An equality, so it works both ways: the Russian order must be Cyrillic throughout,
            // and the other orders must hold no Cyrillic letter.
            EXPECT_EQ(letter >= 0x0400 && letter <= 0x04FF, c.cyrillic)
                << "list " << c.list << ": U+" << std::hex << letter;
        }
        // Opened by hand one by one, the letters come in the list's order,
        // each once, and every one opens.
        while (Lesson_OpenNext(&lesson)) {
        }
        EXPECT_EQ(lesson.open, order) << c.list;
        delete list;
    }
}

TEST(LessonPool, AListWithTooFewWordsPlaysThemAllAndMakesUpTheRest) {
    // Five words of open letters; the others need a q.
    Dictionary* list = dictionary_init();
    const std::vector<std::string> words = {"tenor\n", "stone\n", "notes\n", "onset\n",
                                            "tones\n", "quest\n", "quiet\n", "queen\n"};
    // The count is set first because the array is created from it.
    list->count = static_cast<int>(words.size());
    list->words = dictionary_create_array(list->count);
    for (int i = 0; i < list->count; ++i) {
        std::snprintf(list->words[i], kWordBufferSize, "%s", words[static_cast<size_t>(i)].c_str());
    }
    const std::vector<int> open = {'t', 'e', 'n', 'o', 'r', 's'};
    const LetterPairs& pairs = MadeUpWords_Pairs(list);
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SetRandomSeed(static_cast<unsigned>(seed));
        LessonPoolCount count;
        char** pool = LessonPool_Draw(list, open, 'r', kPoolWords, &count);
        EXPECT_EQ(count.fitting, 5);
        // Five words fit and each is played once, so made-up words take all the remaining places.
        EXPECT_EQ(count.madeUp, kPoolWords - 5);
        std::vector<std::string> real;
        int holding = 0;
        for (int i = 0; i < kPoolWords; ++i) {
            std::vector<int> letters;
            ASSERT_TRUE(Lesson_WordLetters(pool[i], &letters));
            EXPECT_TRUE(AllOpen(letters, open)) << pool[i];
            holding += std::count(letters.begin(), letters.end(), 'r') > 0 ? 1 : 0;
            // A made-up word that happened to spell a list word would land here too, and the
            // comparison with the five real words would then fail on the duplicate.
            if (std::find(words.begin(), words.end(), std::string(pool[i])) != words.end()) {
                real.push_back(pool[i]);
            } else {
                EXPECT_TRUE(FollowsThePairs(pairs, letters)) << pool[i];
                EXPECT_GE(letters.size(), static_cast<size_t>(kMadeUpMinLetters));
                EXPECT_LE(letters.size(), static_cast<size_t>(kMadeUpMaxLetters));
            }
        }
        // The pool's order changes with the seed, so the words are sorted to match the
        // alphabetical list below.
        std::sort(real.begin(), real.end());
        EXPECT_EQ(real,
                  (std::vector<std::string>{"notes\n", "onset\n", "stone\n", "tenor\n", "tones\n"}))
            << "every real word once";
        // One real word holds an r, so at least kPoolWords / 2 - 1 of the made-up words must hold
        // it as well.
        EXPECT_GE(holding, kPoolWords / 2) << "the focus r, only in tenor among the real";
        FreePool(pool, kPoolWords);
    }
    delete list;
}

TEST(LessonPool, MadeUpWordsFollowTheListsLetterPairs) {
    Dictionary* list =
        dictionary_start((std::string(TEST_FIXTURE_DIR) + "/typist/lesson_ru").c_str());
    const LetterPairs& pairs = MadeUpWords_Pairs(list);
    const std::vector<int> order = Lesson_LetterOrder(list);
    // The order runs from the most frequent letter down, so these are the list's eight commonest.
    const std::vector<int> open(order.begin(), order.begin() + 8);
    int made = 0;
    for (int seed = 1; seed <= kSeeds * 5; ++seed) {
        SetRandomSeed(static_cast<unsigned>(seed));
        const std::string word = MadeUpWords_Make(pairs, open, 0);
        // An empty string means this try gave no word. That is allowed, and the total after the
        // loop limits how often it may happen.
        if (word.empty()) {
            continue;
        }
        made += 1;
        std::vector<int> letters;
        ASSERT_TRUE(Lesson_WordLetters(word.c_str(), &letters)) << word;
        EXPECT_TRUE(AllOpen(letters, open)) << word;
        EXPECT_TRUE(FollowsThePairs(pairs, letters)) << word;
    }
    // 40 * 5 = 200 tries, of which more than 160 must give a word.
    EXPECT_GT(made, kSeeds * 4) << "eight frequent letters make words nearly always";
    // Pairs the list never has make no word.
    LetterPairs none;
    // A default LetterPairs holds no pairs, so no first letter can follow the word's start.
    EXPECT_EQ(MadeUpWords_Make(none, open, 0), "");
    delete list;
}

TEST(LessonPool, NoListOrNoOpenLetterGivesNoPool) {
    EXPECT_EQ(LessonPool_Draw(nullptr, {'a'}, 0, kPoolWords), nullptr);
    Dictionary* list = dictionary_builtin();
    EXPECT_EQ(LessonPool_Draw(list, {}, 0, kPoolWords), nullptr);
    // The capital T fits because letters are folded before they are compared.
    EXPECT_TRUE(LessonPool_WordFits("Tenor\n", {'t', 'e', 'n', 'o', 'r'}));
    // The s alone is not open, and one such letter is enough to refuse the word.
    EXPECT_FALSE(LessonPool_WordFits("tenors\n", {'t', 'e', 'n', 'o', 'r'}));
    delete list;
}
