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
}  // namespace
