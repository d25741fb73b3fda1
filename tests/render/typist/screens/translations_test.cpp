// Every screen of the game in every language it ships, drawn as the game
// draws it: each text lies within the window and within its panel or row,
// and each of its letters has a glyph in the font that draws it (raylib
// would draw a '?' in its place). The states shown are those with the
// longest lines: every note of the card, every words line, every lesson
// line. Every text of the template, in every form of its plurals, has its
// glyphs too; and the score's word is in the game font with its letters.
// The window is the render tests' own (render_test.cpp).
#include <gtest/gtest.h>
#include <raylib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lang/language.h"
#include "lang/translate.h"
#include "look/fx.h"
#include "menu_open.h"
#include "records/pace.h"
#include "records/results.h"
#include "screen_pixels.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/progress.h"
#include "screens/results_card.h"
#include "screens/sound_note.h"
#include "screens/ui_text.h"
#include "screens/word_font.h"
#include "sound/sound_rules.h"
#include "words/dict.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
const std::string kData = TEST_DATA_DIR;
const std::string kTemplate = std::string(TEST_PACKAGING_DIR) + "/../po/typist/typist.pot";
const char* const kLanguages[] = {"en", "de", "fr", "es", "ru", "pt_BR"};
// A letter of a word list beyond the screens' font (Armenian): the lines
// that name it are drawn in a font of the list's letters, which must hold
// the lines' own words in every language too.
constexpr int kArmenianAyb = 0x0561;

struct Place {
    const char* name;
    Rectangle box;
};
constexpr Rectangle kWindow = {0, 0, kW, kH};
// The card's and the full-screen panels' insides (their borders are 3 px).
constexpr Rectangle kCardInside = {kCardX + 3, kCardY + 3, kCardWidth - 6, kCardHeight - 6};
constexpr Rectangle kPanelInside = {23, 18, 754, 564};

bool Within(const Rectangle& inner, const Rectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Codes(const std::vector<int>& codepoints) {
    std::string text;
    for (int c : codepoints) {
        char code[16];
        std::snprintf(code, sizeof code, " U+%04X", c);
        text += code;
    }
    return text;
}

void UseLanguage(const std::string& code) {
    const std::string used = lang::useLanguages("typist", {code}, {kData + "/locale"});
    ASSERT_EQ(used, code == "en" ? "" : code) << "the catalogue of " << code << " is not there";
}

// Draws the frame while recording its texts, and checks each against the
// window and the place it belongs in. Returns how many texts were drawn.
size_t CheckTexts(const std::string& language, const char* screen, const Rectangle& place,
                  const std::function<void()>& frame) {
    std::vector<UiTextDrawn> drawn;
    UiText_Record(&drawn);
    ShownAfter(frame);
    UiText_Record(nullptr);
    for (const UiTextDrawn& text : drawn) {
        const std::string where = language + ", " + screen + ": \"" + text.text + "\"";
        EXPECT_TRUE(Within(text.box, kWindow)) << where << " runs out of the window (x "
                                               << text.box.x << ", width " << text.box.width << ")";
        EXPECT_TRUE(Within(text.box, place)) << where << " runs out of its place (x " << text.box.x
                                             << ", width " << text.box.width << ")";
        EXPECT_TRUE(text.unshown.empty()) << where << " has no glyph for" << Codes(text.unshown);
    }
    return drawn.size();
}

// Every letter of the text has a glyph in the font.
void ExpectLettersIn(const Font& font, const std::string& text) {
    const std::vector<int> missing = WordFont_Missing(font, UiText_Codepoints(text.c_str()));
    EXPECT_TRUE(missing.empty()) << "\"" << text << "\" lacks" << Codes(missing);
}

ResultsCard BaseCard() {
    ResultsCard card{};
    card.tally = GameTally{123, 45, 999, 88, 754.0};
    card.step = 4;
    card.best = 188;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    return card;
}

// The cards whose lines are the longest each language has.
std::vector<ResultsCard> Cards() {
    std::vector<ResultsCard> cards;
    ResultsCard best = BaseCard();
    best.newBest = true;
    KeyCount count;
    count.wrong = 40;
    count.right = 60;
    best.weakKeys = {{'q', count}, {0x0436, count}, {' ', count}};
    best.practice = true;
    best.practised = {'q', 'w', ' '};
    cards.push_back(best);
    for (TallyVerdict verdict : {TallyVerdict::kNoKey, TallyVerdict::kTooShort}) {
        ResultsCard card = BaseCard();
        card.verdict = verdict;
        card.best = -1;
        card.practice = true;
        card.keysUnheld = verdict == TallyVerdict::kNoKey;
        cards.push_back(card);
    }
    ResultsCard unwritten = BaseCard();
    unwritten.recorded = false;
    unwritten.lesson = true;
    unwritten.letters = {'e', 'n', 'i', 'a', 'r', 'l', 't', 's', 'o', 'u', 'd',
                         'h', 'g', 'c', 'm', 'b', 'f', 'k', 'w', 'z', 'p', 'v'};
    unwritten.nextLetter = 'j';
    unwritten.lagging = {'e', 'n', 'i', 'a', 'r', 'l', 't'};
    cards.push_back(unwritten);
    ResultsCard opened = unwritten;
    opened.recorded = true;
    opened.newLetter = 'j';
    cards.push_back(opened);
    ResultsCard every = opened;
    every.newLetter = 0;
    every.nextLetter = 0;
    cards.push_back(every);
    ResultsCard text = BaseCard();
    text.text = true;
    text.textName = "alice.txt";
    text.textWords = 26432;
    text.textPlace = 12044;
    text.missed = {"Caterpillar", "Hatter", "Duchess", "Gryphon", "Dormouse", "Queen"};
    cards.push_back(text);
    ResultsCard finished = text;
    finished.textFinished = true;
    finished.missed.clear();
    cards.push_back(finished);
    ResultsCard replay = text;
    replay.textReplay = true;
    cards.push_back(replay);
    return cards;
}

// A lesson with every letter open but one, its focus set.
LessonState ALesson() {
    LessonState lesson;
    for (int c = 'a'; c <= 'z'; ++c) {
        lesson.order.push_back(c);
    }
    lesson.open.assign(lesson.order.begin(), lesson.order.end() - 1);
    lesson.focus = 'q';
    lesson.targetWpm = 120;
    return lesson;
}

class TranslatedScreens : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        UiText_Load((kData + "/res/fallback.ttf").c_str());
        ASSERT_TRUE(OpenMenuIn(kData));
    }
    static void TearDownTestSuite() {
        Menu_Close();
        UiText_Unload();
        lang::useLanguages("typist", {"en"}, {});
    }
    void SetUp() override { UseLanguage(GetParam()); }
};

TEST_P(TranslatedScreens, TheMenuFitsInEveryWordsMode) {
    ResultsBook book;
    for (const Pace& pace : kPaces) {
        book.bestWpm[pace.step] = 188;
    }
    static LessonState lesson = ALesson();
    size_t texts = 0;
    testing::internal::CaptureStdout();  // the menu's "key" lines
    for (WordsMode mode : kWordsModes) {
        for (const std::vector<int>& keys : {std::vector<int>{}, std::vector<int>{'q', 0x0436, ' '},
                                             std::vector<int>{'q', kArmenianAyb, ' '}}) {
            // As the game sets the menu up: its words first, then the screen
            // opens and loads the font their letters need.
            Menu_Close();
            Menu_SetWords(mode, keys, nullptr);
            Menu_SetLesson(&lesson);
            Menu_SetTextLine("");
            ASSERT_TRUE(OpenMenuIn(kData));
            for (const Pace& pace : kPaces) {
                Menu_SetPace(pace.step, &book);
                Menu_ResetScreen();
                texts += CheckTexts(GetParam(), "menu", kWindow, [] { Menu_Frame(MenuInput{}); });
            }
        }
    }
    Menu_SetTextLine(formatText(Tr("TEXT: %s, word %d of %d"), "alice.txt", 12044, 26432));
    Menu_ResetScreen();
    texts += CheckTexts(GetParam(), "menu with a text", kWindow, [] { Menu_Frame(MenuInput{}); });
    Menu_SetTextLine("");
    Menu_SetPace(kDesignPaceStep + 1, nullptr);  // a custom pace, no best
    Menu_ResetScreen();
    texts += CheckTexts(GetParam(), "menu, custom pace", kWindow, [] { Menu_Frame(MenuInput{}); });
    testing::internal::GetCapturedStdout();
    EXPECT_GT(texts, 0u);
}

TEST_P(TranslatedScreens, EveryLineOfTheCardStaysOnTheCard) {
    pallete = Fx_FuzzyColors();
    size_t texts = 0;
    for (const ResultsCard& card : Cards()) {
        texts += CheckTexts(GetParam(), "results card", kCardInside,
                            [&card] { ResultsCard_Frame(card); });
    }
    EXPECT_GE(texts, Cards().size() * 10);
}

// A game over a list in Armenian: the card names its weak keys and missed
// words, which only the game font (loaded for the list, as Game_Start loads
// it) holds, around the card's words in the player's language.
TEST_P(TranslatedScreens, TheCardNamesAListsOwnLettersInTheGameFont) {
    char first[] = "\xD5\xA1\xD5\xB5\xD5\xA2\n";   // այբ
    char second[] = "\xD5\xA2\xD5\xA5\xD5\xB6\n";  // բեն
    char* words[] = {first, second};
    const Dictionary dict{words, 2, 0, 0, 0};
    const Font kept = gameFont;
    gameFont = WordFont_Load((kData + "/" + kGameFontFile).c_str(),
                             (kData + "/" + kFallbackFontFile).c_str(), Game_FontCodepoints(&dict));
    ResultsCard card = BaseCard();
    KeyCount count;
    count.wrong = 40;
    count.right = 60;
    card.weakKeys = {{kArmenianAyb, count}, {' ', count}};
    card.practice = true;
    card.practised = {kArmenianAyb, ' '};
    ResultsCard missed = BaseCard();
    missed.text = true;
    missed.textName = "ayb.txt";
    missed.textWords = 3;
    missed.missed = {"\xD5\xA1\xD5\xB5\xD5\xA2", "\xD5\xA2\xD5\xA5\xD5\xB6"};
    pallete = Fx_FuzzyColors();
    const size_t texts = CheckTexts(GetParam(), "card of an Armenian list", kCardInside,
                                    [&card] { ResultsCard_Frame(card); }) +
                         CheckTexts(GetParam(), "card of an Armenian text", kCardInside,
                                    [&missed] { ResultsCard_Frame(missed); });
    EXPECT_GE(texts, 20u);
    UnloadFont(gameFont);
    gameFont = kept;
}

TEST_P(TranslatedScreens, TheProgressScreenFitsWithAndWithoutGames) {
    ResultsBook book;
    for (int i = 0; i < 30; ++i) {
        book.recent[4].push_back(
            {"2027-01-0" + std::to_string(1 + i % 9) + " 10:00:00", 20 + i * 5, 60 + i});
    }
    KeyTable keys;
    for (int c : std::vector<int>{'q', 'w', 'e', 'r', 't', 'z', 0x0436, kArmenianAyb, 'p', ' '}) {
        KeyCount& count = keys[c];
        count.right = 80;
        count.wrong = 20;
        count.timed = 80;
        count.milliseconds = 80 * 1234;
    }
    const ResultsBook empty;
    const KeyTable none;
    size_t texts = 0;
    for (bool games : {true, false}) {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(kData.c_str()), 0);
        testing::internal::CaptureStdout();
        // A lesson over a list whose letters the screens' font lacks.
        Progress_SetLesson(games ? std::vector<int>{'e', 'n', kArmenianAyb} : std::vector<int>{},
                           games ? kArmenianAyb : 0);
        Progress_Open(games ? &book : &empty, games ? &keys : &none, 4);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(chdir(here), 0);
        texts += CheckTexts(GetParam(), "progress", kPanelInside, Progress_Frame);
        Progress_Close();
    }
    Progress_SetLesson({}, 0);
    EXPECT_GT(texts, 20u);
}

TEST_P(TranslatedScreens, TheOptionsFitWithListsAndWithout) {
    std::vector<WordList> lists = {WordList{kOptionsBuiltInList, "words", 4321, false}};
    size_t texts = CheckTexts(GetParam(), "options, one list", kPanelInside,
                              [&lists] { Options_Frame(Options_Make(true, lists, 0)); });
    for (int i = 0; i < 12; ++i) {
        lists.push_back(WordList{"a-very-long-word-list-name-" + std::to_string(i), "/x",
                                 1234567890123LL, i % 2 == 0});
    }
    lists.push_back(WordList{"one", "/one", 1, false});
    OptionsScreen screen = Options_Make(false, lists, 3);
    texts += CheckTexts(GetParam(), "options, many lists", kPanelInside,
                        [&screen] { Options_Frame(screen); });
    screen.scroll = static_cast<int>(lists.size()) - kOptionsListRowsShown;
    texts += CheckTexts(GetParam(), "options, scrolled", kPanelInside,
                        [&screen] { Options_Frame(screen); });
    // The longest values and the note: a page's full screen, the key sounds
    // for errors only, --words given, each language named in itself.
    screen.canSwitchFullScreen = false;
    screen.sound.keySounds = KeySounds::kErrorsOnly;
    screen.sound.mute = true;
    screen.wordsGiven = true;
    for (size_t language = 0; language < Options_LanguageCodes().size(); ++language) {
        screen.language = static_cast<int>(language);
        screen.focus = kOptionsRowLanguage;
        texts += CheckTexts(GetParam(), "options, every value", kPanelInside,
                            [&screen] { Options_Frame(screen); });
    }
    EXPECT_GT(texts, 10u);
}

TEST_P(TranslatedScreens, EverySoundNoteFitsTheScreen) {
    std::vector<std::string> notes;
    SoundSettings settings;
    for (KeySounds keySounds : {KeySounds::kAll, KeySounds::kErrorsOnly, KeySounds::kNone}) {
        settings.keySounds = keySounds;
        notes.push_back(SoundRules_Note(SoundKey::kKeySounds, settings));
    }
    settings.mute = true;
    notes.push_back(SoundRules_Note(SoundKey::kMute, settings));
    settings.mute = false;
    settings.volume = 100;
    notes.push_back(SoundRules_Note(SoundKey::kLouder, settings));
    for (const std::string& note : notes) {
        ASSERT_FALSE(note.empty());
        EXPECT_EQ(CheckTexts(GetParam(), "sound note", kWindow,
                             [&note] {
                                 BeginDrawing();
                                 ClearBackground(BLACK);
                                 SoundNote_DrawText(note, kCardSoundNoteY);
                                 SoundNote_DrawText(note, kMenuSoundNoteY);
                                 EndDrawing();
                             }),
                  2u);
    }
}

// The score is drawn in the game font: the font the game loads for its list
// holds the score's word in every language.
TEST_P(TranslatedScreens, TheScoreHasItsLettersInTheGameFont) {
    char word[] = "frost\n";
    char* words[] = {word};
    const Dictionary dict{words, 1, 0, 0, 0};
    const std::vector<int> codepoints = Game_FontCodepoints(&dict);
    Font font = WordFont_Load((kData + "/" + kGameFontFile).c_str(),
                              (kData + "/" + kFallbackFontFile).c_str(), codepoints);
    ExpectLettersIn(font, formatText(Tr("Score %d"), 1200));
    if (font.texture.id != GetFontDefault().texture.id) {
        UnloadFont(font);
    }
}

// The progress screen draws the weakest keys' names in a font of their own:
// it holds each name's letters in the player's language ("Пробел").
TEST_P(TranslatedScreens, TheKeysNamesHaveTheirLettersInTheKeysFont) {
    const std::vector<int> keys = {' ', 'q', 0x0436};
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(kData.c_str()), 0);
    Font font = Progress_LoadKeysFont(keys);
    ASSERT_EQ(chdir(here), 0);
    for (int key : keys) {
        ExpectLettersIn(font, ResultsCard_ShownKeyName(key));
    }
    if (font.texture.id != GetFontDefault().texture.id) {
        UnloadFont(font);
    }
}

// The template's texts: each msgid (and msgid_plural) as one string.
std::vector<std::vector<std::string>> TemplateTexts() {
    std::ifstream in(kTemplate);
    std::vector<std::vector<std::string>> texts;
    std::string line;
    std::string* open = nullptr;
    const auto unquote = [](const std::string& quoted) {
        std::string text;
        for (size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 2 < quoted.size()) {
                const char next = quoted[++i];
                text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
            } else {
                text += quoted[i];
            }
        }
        return text;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
            texts.push_back({unquote(line.substr(6))});
            open = &texts.back().back();
        } else if (line.rfind("msgid_plural ", 0) == 0 && !texts.empty()) {
            texts.back().push_back(unquote(line.substr(13)));
            open = &texts.back().back();
        } else if (line.rfind("\"", 0) == 0 && open != nullptr) {
            *open += unquote(line);
        } else {
            open = nullptr;
        }
    }
    return texts;
}

TEST_P(TranslatedScreens, EveryTextOfTheCatalogueHasItsGlyphs) {
    const std::vector<std::vector<std::string>> texts = TemplateTexts();
    ASSERT_GT(texts.size(), 100u) << kTemplate;
    int checked = 0;
    for (const std::vector<std::string>& entry : texts) {
        if (entry[0].empty()) {
            continue;  // the header
        }
        std::vector<std::string> shown;
        if (entry.size() == 1) {
            shown.push_back(Tr(entry[0].c_str()));
        } else {
            for (unsigned long n : {1ul, 2ul, 5ul, 21ul}) {
                shown.push_back(TrN(entry[0].c_str(), entry[1].c_str(), n));
            }
        }
        for (const std::string& text : shown) {
            EXPECT_TRUE(UiText_Unshown(text.c_str()).empty())
                << GetParam() << ": \"" << text << "\" lacks"
                << Codes(UiText_Unshown(text.c_str()));
            checked += 1;
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreens, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<const char*>& language) {
                             return std::string(language.param);
                         });
}  // namespace
