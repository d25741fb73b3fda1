// typist's manual page against its command line: every option of the table
// (as the help lists it) in the synopsis and in an entry of its own under
// OPTIONS, and every exit status the game ends with explained.
#include "../manual_page.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/command_line.h"

namespace {
const std::string kPagePath = std::string(TEST_PACKAGING_DIR) + "/typist.6";

std::string HelpText() {
    const char* const arguments[] = {"typist", "--help"};
    return CommandLine_Parse(2, arguments).output;
}

TEST(TypistManualPage, NamesEveryOptionOfTheCommandLine) {
    manual_page::ExpectEveryOptionDocumented(kPagePath, HelpText());
}

TEST(TypistManualPage, ExplainsEveryExitStatus) {
    manual_page::ExpectStatusesExplained(
        kPagePath, {
                       {kExitNoWindow, "no window"},
                       {1, "working directory"},  // from the installed command
                       {kStatusUsage, "option"},
                       {kStatusUsage, "word list"},
                       {kExitOldOpenGl, "OpenGL 3.3"},
                   });
}
}  // namespace
