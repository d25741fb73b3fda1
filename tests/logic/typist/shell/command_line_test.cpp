// The typing game's command line: the options a player can give, and the
// clear message with status 2 for anything else.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Checks how the typing game's arguments become a CommandLine: whether to run, the options, the
// exit status and the text to print. Parse puts the program name in front of a case's arguments
// and hands them to CommandLine_Parse with their count, so the tables list just what a player
// types. Accepted cases compare options; refused ones compare status 2 and the start of the error.
// The language is also looked up on its own through CommandLine_Language, which answers with a
// plain code and reports no error.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "typist");
    return CommandLine_Parse(static_cast<int>(arguments.size()), arguments.data());
}

// The tables keep bare pointers from c_str(), so these strings live at namespace scope and outlast
// them. Each later one is built from an earlier one, and initialisation follows the order of
// definition, so keep that order.
const std::string kFixtureWords = std::string(TEST_FIXTURE_DIR) + "/typist/three_lines";
const std::string kFixtureWordsJoined = "--words=" + kFixtureWords;
const std::string kFixtureFolder = std::string(TEST_FIXTURE_DIR) + "/typist";
const std::string kFolderRefused =
    "typist: cannot read the word list '" + kFixtureFolder + "': it is a folder, not a file";

TEST(TypistCommandLine, NoOptionsRunsTheGameAsDesigned) {
    // With no arguments the program name stands alone, a count of 1, and what comes back are the
    // defaults that later rows expect for options they leave out.
    const CommandLine result = Parse({});
    EXPECT_TRUE(result.run);
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_EQ(result.options.wordsFile, "words");
    EXPECT_EQ(result.options.speed, 25);
    EXPECT_TRUE(result.output.empty());
    EXPECT_TRUE(result.error.empty());
}

// Columns: the arguments, then the options they give.
struct GoodCase {
    // Must hold at least one argument, because the failure messages below print arguments[0].
    std::vector<const char*> arguments;
    bool fullscreen;
    std::string wordsFile;
    int speed;
};

TEST(TypistCommandLine, OptionsWithTheirValuesInBothSpellings) {
    // The speeds 1 and 800 are the two ends of the accepted range. In the last row --speed comes
    // twice and the later value wins, 10 over 6, with another option in between. The word list
    // rows name a fixture that must exist, since an unreadable list is refused.
    const GoodCase cases[] = {
        {{"--fullscreen"}, true, "words", 25},
        {{"--speed", "8"}, false, "words", 8},
        {{"--speed=12"}, false, "words", 12},
        {{"--speed", "1"}, false, "words", 1},
        {{"--speed", "800"}, false, "words", 800},
        {{"--words", kFixtureWords.c_str()}, false, kFixtureWords, 25},
        {{kFixtureWordsJoined.c_str()}, false, kFixtureWords, 25},
        {{"--speed", "6", "--fullscreen", "--speed", "10"}, true, "words", 10},
    };
    for (const GoodCase& good : cases) {
        const CommandLine result = Parse(good.arguments);
        EXPECT_TRUE(result.run) << result.error;
        EXPECT_EQ(result.options.fullscreen, good.fullscreen) << good.arguments[0];
        EXPECT_EQ(result.options.wordsFile, good.wordsFile) << good.arguments[0];
        EXPECT_EQ(result.options.speed, good.speed) << good.arguments[0];
    }
}

TEST(TypistCommandLine, MultisampleTakesAutoOffOrACount) {
    // Columns: the arguments | the multisampling choice they give the window.
    const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
        {{}, "auto"},
        {{"--multisample=off"}, "off"},
        {{kFixtureWordsJoined.c_str(), "--multisample", "4"}, "4"},
        {{"--multisample=4", "--multisample=auto"}, "auto"},  // the last one counts
    };
    for (const auto& [arguments, choice] : cases) {
        const CommandLine result = Parse(arguments);
        EXPECT_TRUE(result.run) << choice;
        EXPECT_EQ(result.options.multisample, choice);
    }
}

TEST(TypistCommandLine, HelpListsEveryOptionAndEndsWithZero) {
    const CommandLine result = Parse({"--help"});
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 0);
    // Looks for fragments, so the help's wording and layout may change freely. F11 is a key, not
    // an option, but the help has to mention it too.
    for (const char* option :
         {"--help", "--version", "--fullscreen", "--words FILE", "--speed PIXELS", "F11"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
}

TEST(TypistCommandLine, VersionNamesTheGameAndItsVersion) {
    const CommandLine result = Parse({"--version"});
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 0);
    // Compares the whole output, newline included; the version comes from a macro set outside this
    // file.
    EXPECT_EQ(result.output, std::string("typist ") + TYPIST_TEST_VERSION + "\n");
}

// Columns: the arguments, the start of the message on standard error.
struct BadCase {
    std::vector<const char*> arguments;
    // Just the start of the error, so a row may stop before the part that varies or the hint that
    // follows.
    const char* message;
};

TEST(TypistCommandLine, AnythingElseIsAClearErrorWithStatusTwo) {
    // 0 and 801 lie one step outside the range 1 to 800, and the twenty nines are more than 64
    // bits hold. A bare --speed has no value at all, while --speed= has an empty one, so their
    // messages differ. The -5 and -1 are read as values of the option before them, not as unknown
    // options.
    const BadCase cases[] = {
        {{"--slow"}, "typist: unknown option '--slow'"},
        {{"words"}, "typist: unexpected argument 'words'"},
        {{"--speed"}, "typist: option '--speed' needs a value PIXELS"},
        {{"--words"}, "typist: option '--words' needs a value FILE"},
        {{"--speed", "fast"},
         "typist: --speed wants a whole number of pixels from 1 to 800, not 'fast'"},
        {{"--speed", "0"}, "typist: --speed wants a whole number"},
        {{"--speed", "-5"}, "typist: --speed wants a whole number"},
        {{"--speed", "801"}, "typist: --speed wants a whole number"},
        {{"--speed", "8px"}, "typist: --speed wants a whole number"},
        {{"--speed="}, "typist: --speed wants a whole number"},
        {{"--speed", "99999999999999999999"}, "typist: --speed wants a whole number"},
        {{"--words", "/no/such/list"}, "typist: cannot read the word list '/no/such/list'"},
        {{"--words", kFixtureFolder.c_str()}, kFolderRefused.c_str()},
        {{"--words=/"}, "typist: cannot read the word list '/': it is a folder"},
        {{"--fullscreen=1"}, "typist: option '--fullscreen' takes no value"},
        {{"--multisample=lots"}, "typist: bad value 'lots' for --multisample"},
        {{"--multisample", "-1"}, "typist: bad value '-1' for --multisample"},
    };
    for (const BadCase& bad : cases) {
        const CommandLine result = Parse(bad.arguments);
        EXPECT_FALSE(result.run) << bad.message;
        EXPECT_EQ(result.status, 2) << bad.message;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a test for a prefix: the same text further along gives npos, not 0.
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
        EXPECT_NE(result.error.find("Try 'typist --help'"), std::string::npos) << result.error;
    }
}
}  // namespace

namespace {
// --language: a code as the catalogues are named, or auto; it is looked for
// before the command line is read (so that the help is in that language),
// and a bad one is refused with status 2 like any other bad value.
TEST(TypistCommandLine, LanguageCodesAreTakenAndBadOnesRefused) {
    struct Row {
        const char* code;
        bool good;
    };
    // Both separators, _ and -, are accepted, but something long enough must follow: de_ and de_B
    // fail where pt_BR passes. A path, a space or an encoding suffix such as .UTF-8 is refused as
    // well.
    const Row rows[] = {
        {"de", true},           {"pt_BR", true}, {"pt-BR", true},  {"auto", true},
        {"zh_Hans", true},      {"", false},     {"d", false},     {"deutsch", false},
        {"de_", false},         {"de_B", false}, {"../fr", false}, {"de DE", false},
        {"ru_RU.UTF-8", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CommandLine_IsLanguageCode(row.code), row.good) << row.code;
        const CommandLine result = Parse({"--language", row.code});
        EXPECT_EQ(result.run, row.good) << row.code;
        // An accepted code is kept as typed: pt-BR keeps its hyphen and auto is not resolved here.
        // A refused one leaves the language empty.
        EXPECT_EQ(result.options.language, row.good ? row.code : "") << row.code;
        if (!row.good) {
            EXPECT_EQ(result.status, kStatusUsage) << row.code;
            EXPECT_NE(result.error.find("bad language"), std::string::npos) << result.error;
        }
    }
    struct Early {
        std::vector<const char*> arguments;
        const char* found;
    };
    // The early look must cope with lines that the full parse refuses: --bogus does not hide fr. A
    // bad code or a missing one gives the empty string, and of two codes the last counts, es over
    // de.
    const Early early[] = {
        {{"--speed", "8", "--language", "ru"}, "ru"},
        {{"--language=fr", "--bogus"}, "fr"},
        {{"--language", "de", "--language", "es"}, "es"},
        {{"--language", "x y"}, ""},
        {{"--language"}, ""},
        {{"--words", "--language"}, ""},
    };
    for (const Early& row : early) {
        // A copy, since the row is const and the program name has to go in front, as Parse does
        // for the full command line.
        std::vector<const char*> arguments = row.arguments;
        arguments.insert(arguments.begin(), "typist");
        EXPECT_EQ(CommandLine_Language(static_cast<int>(arguments.size()), arguments.data()),
                  row.found);
    }
}
}  // namespace
