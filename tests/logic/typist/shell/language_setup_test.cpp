// Which language typist speaks: --language over the remembered choice over
// the system's; "auto" on the command line goes back to the system's.
#include "shell/language_setup.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(TypistLanguage, TheCommandLineThenTheRememberedThenTheSystems) {
    struct Row {
        const char* commandLine;
        const char* remembered;  // settings.txt's language=, "" for none
        const char* chosen;      // "" for the system's languages
    };
    const Row rows[] = {
        {"", "", ""},       {"", "de", "de"},       {"ru", "de", "ru"},
        {"auto", "de", ""}, {"pt_BR", "", "pt_BR"}, {"", "auto", ""},
    };
    for (const Row& row : rows) {
        SavedOptions saved;
        saved.language = row.remembered;
        EXPECT_EQ(Language_Choice(row.commandLine, saved), row.chosen)
            << row.commandLine << " over " << row.remembered;
    }
}
}  // namespace
