// The options screen's rules: the keys and the mouse choose and select rows,
// full screen switches, the language goes round its choices, a list is chosen, the lists scroll to
// keep the focus shown, and a long label is cut to its width.
#include "screens/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<WordList> Lists(int count) {
    std::vector<WordList> lists;
    for (int i = 0; i < count; ++i) {
        lists.push_back({"list" + std::to_string(i), "/dict/list" + std::to_string(i), 10, false});
    }
    return lists;
}

// The middle of a row as drawn while the lists are not scrolled.
Vector2 MiddleOf(int row, int lists) {
    float y = kOptionsListY + (static_cast<float>(row) - 0.5f) * kOptionsRowHeight;
    if (row == 0) {
        y = kOptionsFullScreenY + kOptionsRowHeight / 2.0f;
    } else if (row == lists + 1) {
        y = kOptionsLanguageY + kOptionsRowHeight / 2.0f;
    } else if (row == lists + 2) {
        y = kOptionsBackY + kOptionsRowHeight / 2.0f;
    }
    return {kOptionsRowX + kOptionsRowWidth / 2.0f, y};
}

TEST(OptionsScreen, KeysChooseAndSelect) {
    OptionsScreen screen = Options_Make(false, Lists(3), 0);
    OptionsInput key;
    key.right = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kStay);
    EXPECT_TRUE(screen.fullScreen) << "Right switches full screen on its row";
    key = OptionsInput{};
    key.down = true;
    Options_Step(&screen, key);
    Options_Step(&screen, key);
    Options_Step(&screen, key);
    EXPECT_EQ(screen.focus, 3);
    key = OptionsInput{};
    key.enter = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kStay);
    EXPECT_EQ(screen.chosen, 2);
    key = OptionsInput{};
    key.down = true;
    Options_Step(&screen, key);
    EXPECT_EQ(screen.focus, Options_LanguageRow(screen)) << "the language is under the lists";
    key = OptionsInput{};
    key.left = true;
    Options_Step(&screen, key);
    EXPECT_EQ(screen.language, static_cast<int>(Options_LanguageCodes().size()) - 1)
        << "Left from the system's goes round to the last language";
    key = OptionsInput{};
    key.right = true;
    Options_Step(&screen, key);
    Options_Step(&screen, key);
    EXPECT_EQ(Options_LanguageCodes()[static_cast<size_t>(screen.language)], "en");
    EXPECT_TRUE(screen.fullScreen) << "Left and Right on the language leave full screen alone";
    key = OptionsInput{};
    key.down = true;
    Options_Step(&screen, key);
    Options_Step(&screen, key);
    EXPECT_EQ(screen.focus, Options_BackRow(screen)) << "the focus stops at Back";
    key = OptionsInput{};
    key.enter = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kLeave);
    EXPECT_EQ(screen.chosen, 2);
    key = OptionsInput{};
    key.escape = true;
    EXPECT_EQ(Options_Step(&screen, key), OptionsStep::kLeave);
}

TEST(OptionsScreen, TheMousePointsAndClicks) {
    constexpr int kLists = 3;
    struct Row {
        int row;
        bool fullScreen;
        int chosen;
        int language;
        OptionsStep step;
    };
    const Row rows[] = {
        {0, true, 0, 0, OptionsStep::kStay},
        {2, false, 1, 0, OptionsStep::kStay},
        {3, false, 2, 0, OptionsStep::kStay},
        {kLists + 1, false, 0, 1, OptionsStep::kStay},
        {kLists + 2, false, 0, 0, OptionsStep::kLeave},
    };
    for (const Row& row : rows) {
        OptionsScreen screen = Options_Make(false, Lists(kLists), 0);
        OptionsInput point;
        point.mouse = MiddleOf(row.row, kLists);
        point.mouseMoved = true;
        EXPECT_EQ(Options_Step(&screen, point), OptionsStep::kStay);
        EXPECT_EQ(screen.focus, row.row) << "pointing chooses";
        point.mouseMoved = false;
        point.click = true;
        EXPECT_EQ(Options_Step(&screen, point), row.step) << row.row;
        EXPECT_EQ(screen.fullScreen, row.fullScreen) << row.row;
        EXPECT_EQ(screen.chosen, row.chosen) << row.row;
        EXPECT_EQ(screen.language, row.language) << row.row;
    }
    OptionsScreen screen = Options_Make(false, Lists(kLists), 0);
    OptionsInput wheel;
    wheel.mouse = MiddleOf(0, kLists);
    wheel.wheel = 1;
    Options_Step(&screen, wheel);
    EXPECT_TRUE(screen.fullScreen) << "the wheel changes a value";
    wheel.mouse = MiddleOf(kLists + 1, kLists);
    Options_Step(&screen, wheel);
    EXPECT_EQ(screen.language, static_cast<int>(Options_LanguageCodes().size()) - 1)
        << "the wheel away goes back through the languages";
    OptionsInput nowhere;
    nowhere.mouse = {5, 5};
    nowhere.click = true;
    EXPECT_EQ(Options_Step(&screen, nowhere), OptionsStep::kStay);
    EXPECT_TRUE(screen.fullScreen) << "a click beside the rows does nothing";
    EXPECT_EQ(Options_RowAt(screen, MiddleOf(kLists + 1, kLists + 4)), -1)
        << "no row where no list is shown";
}

TEST(OptionsScreen, ManyListsScrollToKeepTheFocusShown) {
    constexpr int kLists = kOptionsListRowsShown + 6;
    OptionsScreen screen = Options_Make(false, Lists(kLists), kLists - 1);
    EXPECT_EQ(screen.scroll, kLists - kOptionsListRowsShown) << "the chosen list is in view";
    screen = Options_Make(false, Lists(kLists), 0);
    OptionsInput down;
    down.down = true;
    for (int i = 0; i < kLists; ++i) {
        Options_Step(&screen, down);
        const int list = screen.focus - 1;
        EXPECT_GE(list, screen.scroll);
        EXPECT_LT(list, screen.scroll + kOptionsListRowsShown);
    }
    EXPECT_EQ(screen.scroll, kLists - kOptionsListRowsShown);
    OptionsInput wheel;
    wheel.mouse = {kOptionsRowX + 10.0f, kOptionsListY + 10.0f};
    wheel.wheel = 1;
    for (int i = 0; i < kLists; ++i) {
        Options_Step(&screen, wheel);
    }
    EXPECT_EQ(screen.scroll, 0) << "the wheel scrolls to the top and no further";
    EXPECT_EQ(Options_RowAt(screen, wheel.mouse), 1);
    OptionsInput click;
    click.mouse = wheel.mouse;
    click.click = true;
    Options_Step(&screen, click);
    EXPECT_EQ(screen.chosen, 0) << "a click selects the row shown under the pointer";
}

int TenPerCharacter(const char* text, int) {
    return static_cast<int>(std::strlen(text)) * 10;
}

TEST(OptionsScreen, ALongLabelIsCutToItsWidth) {
    EXPECT_EQ(Options_Fit("short", 100, TenPerCharacter), "short");
    EXPECT_EQ(Options_Fit("exactly ten", 110, TenPerCharacter), "exactly ten");
    EXPECT_EQ(Options_Fit("a much longer name", 100, TenPerCharacter), "a much...");
    EXPECT_EQ(Options_Fit("abc", 20, TenPerCharacter), "...") << "nothing fits but the cut";
    // "\xc3\xa9" is one character: the cut never splits it.
    EXPECT_EQ(Options_Fit("cafe\xc3\xa9 au lait", 80, TenPerCharacter), "cafe...");
    EXPECT_EQ(Options_Fit("cafe\xc3\xa9 au lait", 90, TenPerCharacter), "cafe\xc3\xa9...");
}

TEST(OptionsScreen, AListsSizeIsNeverCut) {
    const WordList longest{std::string(255, 'w'), "/dict/w", 9999999999LL, true};
    const std::string label = Options_ListLabel(longest, TenPerCharacter);
    const std::string size = " (about 9,999,999,999 words)";
    ASSERT_GT(label.size(), size.size());
    EXPECT_EQ(label.substr(label.size() - size.size()), size);
    EXPECT_LE(TenPerCharacter(label.c_str(), 0), kOptionsLabelWidth);
    EXPECT_EQ(label.substr(0, 3), "www");
    const WordList small{"french", "/dict/french", 1, false};
    EXPECT_EQ(Options_ListLabel(small, TenPerCharacter), "french (1 word)");
}

bool AlwaysAList(const std::string&) {
    return true;
}
bool NeverAList(const std::string&) {
    return false;
}

TEST(OptionsScreen, TheWordsFileAGameLoads) {
    struct Row {
        const char* saved;
        bool wordsGiven;
        bool (*isList)(const std::string&);
        const char* file;
    };
    const Row rows[] = {
        {"", false, AlwaysAList, "words"},
        {"/usr/share/dict/ngerman", false, AlwaysAList, "/usr/share/dict/ngerman"},
        {"/usr/share/dict/ngerman", true, AlwaysAList, "words"},  // --words still overrides
        {"/usr/share/dict/ngerman", false, NeverAList, "words"},  // the package was removed
    };
    for (const Row& row : rows) {
        SavedOptions saved;
        saved.wordList = row.saved;
        EXPECT_EQ(Options_WordsFile(saved, "words", row.wordsGiven, row.isList), row.file)
            << row.saved << (row.wordsGiven ? " with --words" : "");
    }
}
TEST(OptionsScreen, LanguagesAreNamedInThemselves) {
    struct Row {
        const char* code;
        int index;
        const char* name;
    };
    const Row rows[] = {
        {"", 0, "From the system"},
        {"en", 1, "English"},
        {"de", 2, "Deutsch"},
        {"ru", 5, "Русский"},
        {"pt_BR", 6, "Português (Brasil)"},
        {"xx", 0, "From the system"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Options_LanguageIndex(row.code), row.index) << row.code;
        EXPECT_EQ(Options_LanguageName(Options_LanguageIndex(row.code)), row.name) << row.code;
    }
    EXPECT_EQ(Options_LanguageCodes().size(), 7u);
}

}  // namespace
