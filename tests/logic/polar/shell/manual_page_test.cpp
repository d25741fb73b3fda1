// polar's manual page against its command line: every option of the table
// (as the help lists it) in the synopsis and in an entry of its own under
// OPTIONS, and every exit status the game ends with explained.
#include "../../manual_page.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {
const std::string kPagePath = std::string(TEST_PACKAGING_DIR) + "/polar.6";

std::string HelpText() {
    const char* const arguments[] = {"polar", "--help"};
    return parseCommandLine(2, arguments).output;
}

TEST(PolarManualPage, NamesEveryOptionOfTheCommandLine) {
    manual_page::ExpectEveryOptionDocumented(kPagePath, HelpText());
}

TEST(PolarManualPage, ExplainsEveryExitStatus) {
    manual_page::ExpectStatusesExplained(
        kPagePath, {
                       {1, "working directory"},  // from the installed command
                       {kStatusUsage, "option"},
                   });
}
TEST(PolarManualPage, TheKeysAndFilesAreInTheHelpAndThePage) {
    const std::string page = manual_page::ReadPage(kPagePath);
    const std::string keys = manual_page::Section(page, "KEYS");
    const std::string files = manual_page::Section(page, "FILES");
    const std::string help = HelpText();
    // Each key, pad control or file a player has, as both texts name it.
    const char* const keyWords[] = {"W", "A",      "S",   "D",     "Space", "P",      "Pause", "M",
                                    "+", "Escape", "F11", "stick", "d-pad", "button", "Start"};
    for (const char* word : keyWords) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(manual_page::HasWord(keys, word)) << keys;
        EXPECT_TRUE(manual_page::HasWord(help, word)) << help;
    }
    // HasWord counts "-" as part of a word, so "-" is looked for in place.
    EXPECT_NE(keys.find(" - and +"), std::string::npos) << keys;
    EXPECT_NE(help.find(" - and +"), std::string::npos) << help;
    for (const char* file : {"GameLog.txt", "results.tsv", "settings.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(files.find(file), std::string::npos);
        EXPECT_NE(help.find(file), std::string::npos);
    }
    // The options screen, where the keys change, and the file it writes.
    const std::string options = manual_page::Section(page, "OPTIONS SCREEN");
    for (const char* word : {"Options", "settings.txt", "Escape", "dead zone"}) {
        SCOPED_TRACE(word);
        EXPECT_NE(options.find(word), std::string::npos) << options;
    }
    EXPECT_NE(help.find("Options"), std::string::npos) << help;
    EXPECT_NE(help.find("options screen"), std::string::npos) << help;
}
}  // namespace
