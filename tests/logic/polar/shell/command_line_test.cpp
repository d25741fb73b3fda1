// polar's command line: the options a player can give, and the clear
// message with status 2 for anything else.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// parseCommandLine expects the program name first, as main receives it, so "polar" goes in front
// and the count includes it.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "polar");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(PolarCommandLine, NoOptionsRunsTheGameAsDesigned) {
    const CommandLine result = parse({});
    EXPECT_TRUE(result.run);
    EXPECT_FALSE(result.options.fullscreen);
    EXPECT_TRUE(result.output.empty());
    EXPECT_TRUE(result.error.empty());
}

TEST(PolarCommandLine, FullscreenRunsInFullScreen) {
    const CommandLine result = parse({"--fullscreen"});
    EXPECT_TRUE(result.run);
    EXPECT_TRUE(result.options.fullscreen);
}

TEST(PolarCommandLine, HelpListsEveryOptionAndEndsWithZero) {
    const CommandLine result = parse({"--help"});
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 0);
    // F11 and GameLog.txt are not options, but the help text has to mention them too.
    for (const char* option : {"--help", "--version", "--fullscreen", "F11", "GameLog.txt"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
    EXPECT_TRUE(result.error.empty());
}

TEST(PolarCommandLine, VersionNamesTheGameAndItsVersion) {
    // A valid option before --version does not make the game run.
    const CommandLine result = parse({"--fullscreen", "--version"});
    EXPECT_FALSE(result.run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, std::string("polar ") + POLAR_TEST_VERSION + "\n");
}

// Columns: the arguments | the multisampling choice they give the window.
struct MultisampleCase {
    std::vector<const char*> arguments;
    const char* choice;
};

TEST(PolarCommandLine, MultisampleTakesAutoOffOrACount) {
    // The choice stays text, whether given after "=" or as the next argument. The numbers 0 and 64
    // are accepted here, while 65 is refused in the error table below.
    const MultisampleCase cases[] = {
        {{}, "auto"},
        {{"--multisample=off"}, "off"},
        {{"--fullscreen", "--multisample", "8"}, "8"},
        {{"--multisample=4", "--multisample=auto"}, "auto"},  // the last one counts
        {{"--multisample=0"}, "0"},
        {{"--multisample=64"}, "64"},
    };
    for (const MultisampleCase& c : cases) {
        const CommandLine result = parse(c.arguments);
        EXPECT_TRUE(result.run) << c.choice;
        EXPECT_EQ(result.options.multisample, c.choice);
    }
}

// Columns: the arguments, a piece of the message on standard error.
struct BadCase {
    std::vector<const char*> arguments;
    const char* message;
};

TEST(PolarCommandLine, AnythingElseIsAClearErrorWithStatusTwo) {
    // Parsing goes on after --help: in the row with --bad the later error wins, and no help text
    // is printed. An empty value after "=" is a bad value, while a missing one has a message of
    // its own.
    const BadCase cases[] = {
        {{"--fly"}, "polar: unknown option '--fly'"},
        {{"-f"}, "polar: unknown option '-f'"},
        {{"--fullscreen=yes"}, "polar: option '--fullscreen' takes no value"},
        {{"level2"}, "polar: unexpected argument 'level2'"},
        {{"--fullscreen", "--help", "--bad"}, "polar: unknown option '--bad'"},
        {{"--multisample=lots"}, "polar: bad value 'lots' for --multisample"},
        {{"--multisample=65"}, "polar: bad value '65' for --multisample"},
        {{"--multisample="}, "polar: bad value '' for --multisample"},
        {{"--multisample"}, "polar: option '--multisample' needs a value VALUE"},
    };
    for (const BadCase& bad : cases) {
        const CommandLine result = parse(bad.arguments);
        EXPECT_FALSE(result.run) << bad.message;
        EXPECT_EQ(result.status, 2) << bad.message;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the error begins with the message; the hint may follow anywhere.
        EXPECT_EQ(result.error.rfind(bad.message, 0), 0u) << result.error;
        EXPECT_NE(result.error.find("Try 'polar --help'"), std::string::npos) << result.error;
        EXPECT_TRUE(result.output.empty()) << bad.message;
    }
}
}  // namespace

namespace {
TEST(PolarCommandLine, LanguageTakesACodeOrAuto) {
    // The value is kept as typed, so pt-BR does not become pt_BR. Since "xx" passes, it is the
    // form that is checked, not whether such a language exists.
    for (const char* value : {"de", "pt_BR", "pt-BR", "en", "xx", "auto"}) {
        const CommandLine result = parse({"--language", value});
        EXPECT_TRUE(result.run) << value;
        EXPECT_EQ(result.options.language, value);
    }
    // Without the option the field is empty, which keeps "not given" apart from an explicit
    // "auto".
    EXPECT_EQ(parse({}).options.language, "");
    // An empty value is refused when it is given, although empty is also the default. The path,
    // the whole word and the single letter do not have the form of a code.
    for (const char* value : {"", "deutsch", "../de", "C"}) {
        const CommandLine result = parse({"--language", value});
        EXPECT_FALSE(result.run) << value;
        EXPECT_EQ(result.status, kStatusUsage) << value;
        EXPECT_NE(result.error.find("--language"), std::string::npos) << value;
    }
}
}  // namespace
