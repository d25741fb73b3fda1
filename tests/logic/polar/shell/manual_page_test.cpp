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
    const std::string page = manual_page::ReadPage(kPagePath);
    ASSERT_FALSE(page.empty()) << kPagePath;
    const std::string synopsis = manual_page::Section(page, "SYNOPSIS");
    const auto entries = manual_page::Entries(manual_page::Section(page, "OPTIONS"));
    const auto options = manual_page::HelpOptions(HelpText());
    ASSERT_GE(options.size(), 4u) << "the help lists fewer options than the game has";
    for (const manual_page::HelpOption& option : options) {
        const std::string spelled =
            option.valueName.empty() ? option.name : option.name + " " + option.valueName;
        EXPECT_TRUE(manual_page::HasWord(synopsis, option.name)) << spelled << " in SYNOPSIS";
        int entriesNamingIt = 0;
        for (const std::string& entry : entries) {
            // An entry's tag is its first line: the option and its value's name.
            const std::string tag = entry.substr(0, entry.find('\n'));
            if (manual_page::HasWord(tag, option.name)) {
                ++entriesNamingIt;
                EXPECT_TRUE(option.valueName.empty() || manual_page::HasWord(tag, option.valueName))
                    << spelled << ": its entry does not name the value";
            }
        }
        EXPECT_EQ(entriesNamingIt, 1) << spelled << " under OPTIONS";
    }
}

// Columns: the exit status, words its explanation must hold.
struct StatusRow {
    int status;
    const char* meaning;
};

TEST(PolarManualPage, ExplainsEveryExitStatus) {
    const std::string exitSection =
        manual_page::Section(manual_page::ReadPage(kPagePath), "EXIT STATUS");
    const StatusRow rows[] = {
        {1, "working directory"},  // from the installed command
        {kStatusUsage, "option"},
    };
    for (const StatusRow& row : rows) {
        const std::string clause = manual_page::StatusClause(exitSection, row.status);
        EXPECT_NE(clause.find(row.meaning), std::string::npos)
            << "status " << row.status << " (" << row.meaning << "): '" << clause << "'";
    }
}
}  // namespace
