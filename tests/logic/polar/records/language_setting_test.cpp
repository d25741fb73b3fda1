// The language kept in settings.txt, beside the file's other settings.
#include "records/language_setting.h"

#include <gtest/gtest.h>

#include <fstream>

#include "records/settings_file.h"
#include "scratch_folder.h"

namespace {

using LanguageSetting = ScratchFolder;

TEST(LanguageSettingRead, EachLineGivesItsChoice) {
    const struct {
        const char* file;
        const char* code;
        bool warned;
    } cases[] = {
        {"", "auto", false},
        {"volume=70\n", "auto", false},
        {"language=de\n", "de", false},
        {"language=pt-br\r\n", "pt_BR", false},
        {"language=auto\n", "auto", false},
        // A language without a catalogue is still the player's choice: the
        // game shows it in English.
        {"language=xx\n", "xx", false},
        // The last line counts, as for every key of the file.
        {"language=de\nlanguage=ru\n", "ru", false},
        {"language=../../etc\n", "auto", true},
        {"language=\n", "auto", true},
        {"language=deutsch\n", "auto", true},
    };
    for (const auto& c : cases) {
        const LanguageSettingRead read =
            languageSettingRead(settingLinesParse(c.file), "settings.txt");
        EXPECT_EQ(read.code, c.code) << c.file;
        EXPECT_EQ(read.warnings.size(), c.warned ? 1u : 0u) << c.file;
    }
}

TEST_F(LanguageSetting, ASaveKeepsTheFilesOtherLinesAndIsReadBack) {
    const std::string path = storagePath(kSettingsFileName);
    std::ofstream(path) << "volume=70\nmute=1\n# my note\n";
    std::string why;
    ASSERT_TRUE(languageSettingSave(path, "auto", "fr", &why)) << why;
    EXPECT_EQ(readAll(path), "volume=70\nmute=1\n# my note\nlanguage=fr\n");
    std::vector<std::string> warnings;
    EXPECT_EQ(languageSettingLoad(path, &warnings), "fr");
    EXPECT_TRUE(warnings.empty());
    // The sound's own reader skips the note but knows the language's line.
    const SettingsRead sound = settingsLoad(path);
    ASSERT_EQ(sound.warnings.size(), 1u);
    EXPECT_NE(sound.warnings[0].find("skipped 1 damaged or unknown line"), std::string::npos)
        << sound.warnings[0];

    ASSERT_TRUE(languageSettingSave(path, "fr", "auto", &why)) << why;
    EXPECT_EQ(readAll(path), "volume=70\nmute=1\n# my note\nlanguage=auto\n");
}

TEST_F(LanguageSetting, AMissingOrUnreadableFileIsTheSystemsLanguage) {
    const std::string path = storagePath(kSettingsFileName);
    std::vector<std::string> warnings;
    EXPECT_EQ(languageSettingLoad(path, &warnings), "auto");
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(languageSettingLoad(path, &warnings), "auto");
    EXPECT_EQ(warnings.size(), 1u);
    std::string why;
    EXPECT_FALSE(languageSettingSave(path, "auto", "de", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
