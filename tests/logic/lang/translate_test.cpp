#include "lang/translate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "lang/language.h"
#include "lang_test_support.h"

namespace {

const std::vector<std::string> kFolders = {lang_test::catalogueFolder() + "/little"};

class TranslateTest : public ::testing::Test {
protected:
    void TearDown() override { lang::useLanguages("sample", {}, kFolders); }
};

TEST_F(TranslateTest, EnglishWithoutACatalogue) {
    EXPECT_EQ(lang::useLanguages("sample", {}, kFolders), "");
    const char* play = "Play";
    EXPECT_EQ(Tr(play), play);
    EXPECT_STREQ(TrN("%d fish", "%d fishes", 1), "%d fish");
    EXPECT_STREQ(TrN("%d fish", "%d fishes", 0), "%d fishes");
    EXPECT_STREQ(TrN("%d fish", "%d fishes", 2), "%d fishes");
}

TEST_F(TranslateTest, TheFirstLanguageWithACatalogueIsUsed) {
    // ru_RU has no folder of its own: its language's catalogue serves.
    EXPECT_EQ(lang::useLanguages("sample", {"xx", "ru_RU", "de"}, kFolders), "ru");
    EXPECT_EQ(lang::currentLanguage(), "ru");
    EXPECT_STREQ(Tr("Play"), "Играть");
    EXPECT_STREQ(TrN("%d fish", "%d fish", 3), "%d рыбы");
    // A text the catalogue lacks, and one left fuzzy, stay English.
    EXPECT_STREQ(Tr("Pause"), "Pause");
    EXPECT_STREQ(Tr("Unknown text"), "Unknown text");
    EXPECT_STREQ(TrN("%d penguin", "%d penguins", 5), "%d penguins");
}

TEST_F(TranslateTest, UnknownLanguagesMeanEnglish) {
    EXPECT_EQ(lang::useLanguages("sample", {"xx", "de_DE"}, kFolders), "");
    EXPECT_STREQ(Tr("Play"), "Play");
    EXPECT_EQ(lang::useLanguages("sample", {"ru"}, {"/nonexistent/folder"}), "");
    EXPECT_EQ(lang::useLanguages("no_such_domain", {"ru"}, kFolders), "");
}

TEST_F(TranslateTest, TextsStayValidAfterTheLanguageChanges) {
    lang::useLanguages("sample", {"ru"}, kFolders);
    const char* russian = Tr("Play");
    lang::useLanguages("sample", {}, kFolders);
    EXPECT_STREQ(Tr("Play"), "Play");
    EXPECT_STREQ(russian, "Играть");
    // Choosing it again reuses the catalogue already read.
    lang::useLanguages("sample", {"ru"}, kFolders);
    EXPECT_EQ(Tr("Play"), russian);
}

TEST_F(TranslateTest, OnlyPlainFilesAreRead) {
    // A pipe where a catalogue should be must not block the game; a folder
    // or a damaged file there is passed over for the next language.
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("lang_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* code : {"de", "fr", "es"}) fs::create_directories(root / code / "LC_MESSAGES");
    ASSERT_EQ(::mkfifo((root / "de/LC_MESSAGES/sample.mo").c_str(), 0600), 0);
    fs::create_directories(root / "fr/LC_MESSAGES/sample.mo");
    std::ofstream(root / "es/LC_MESSAGES/sample.mo") << "not a catalogue";
    fs::create_directories(root / "ru/LC_MESSAGES");
    fs::copy_file(lang_test::catalogueFolder() + "/little/ru/LC_MESSAGES/sample.mo",
                  root / "ru/LC_MESSAGES/sample.mo");
    EXPECT_EQ(lang::useLanguages("sample", {"de", "fr", "es", "ru"}, {root.string()}), "ru");
    EXPECT_STREQ(Tr("Play"), "Играть");
    fs::remove_all(root);
}

TEST_F(TranslateTest, ThePlayersCodeOrEnglish) {
    // useLanguage looks in the game's folders ("locale" in the working
    // directory), which hold no "sample" domain: every code means English,
    // an unknown or malformed one without complaint.
    for (const char* code : {"ru", "en", "xx", "../../etc", "C"})
        EXPECT_EQ(lang::useLanguage("sample", code), "") << code;
    EXPECT_STREQ(Tr("Play"), "Play");
}

// Columns: the text, the column, how many spaces follow it.
struct PaddedCase {
    const char* text;
    size_t column;
    size_t spaces;
};

TEST(PaddedTextTest, PadsByLettersToTheColumnAndOneAtLeast) {
    const PaddedCase cases[] = {
        {"--help", 19, 13},
        {"--level \u0424\u0410\u0419\u041b", 19, 7},  // four two-byte letters count four
        {"--words \u00dc", 10, 1},                    // nine letters: one short of ten
        {"exactly ten", 11, 1},                       // at the column: one still
        {"--multisample VALUE", 19, 1},               // as long: one
        {"--multisample \u0417\u041d\u0410\u0427\u0415\u041d\u0418\u0415", 19, 1},  // longer
        {"", 3, 3},
    };
    for (const PaddedCase& c : cases) {
        const std::string padded = paddedText(c.text, c.column);
        EXPECT_EQ(padded, std::string(c.text) + std::string(c.spaces, ' ')) << c.text;
    }
}

TEST(ShippedLanguagesTest, EnglishFirstThenTheFive) {
    std::vector<std::string> codes;
    for (const auto& language : lang::shippedLanguages()) codes.push_back(language.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "ru", "pt_BR"}));
}

}  // namespace
