// LogCustom's line: "[YYYY-MM-DD HH:MM:SS] ", the level's label, the message.
#include "shell/log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

namespace {
// Captures what LogCustom prints and compares whole lines with ones built here. Logged turns
// ordinary arguments into the va_list that LogCustom takes, and Stamp builds the expected time
// prefix. The separate declaration carries the format attribute, which GCC does not accept in this
// place on a definition and which lets the compiler check the arguments.
std::string Logged(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

std::string Logged(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    testing::internal::CaptureStdout();
    LogCustom(level, format, args);
    std::string out = testing::internal::GetCapturedStdout();
    // LogCustom may have used up args, so nothing reads them after the call; va_end must still run
    // before the return.
    va_end(args);
    return out;
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof(text), "[%Y-%m-%d %H:%M:%S] ", &local);
    return text;
}

struct LabelCase {
    int level;
    const char* label;
};

class LogLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(LogLabels, TimestampLabelAndFormattedMessage) {
    const LabelCase& c = GetParam();
    // The second can change while the line is being written, so the stamp from before or after the
    // call is accepted.
    std::time_t before = std::time(nullptr);
    std::string line = Logged(c.level, "TEXTURE: [ID %d] loaded (%s)", 5, "kz");
    std::time_t after = std::time(nullptr);

    std::string message = std::string(c.label) + "TEXTURE: [ID 5] loaded (kz)\n";
    EXPECT_TRUE(line == Stamp(before) + message || line == Stamp(after) + message) << line;
    // Checks the digits and their places independently of Stamp. The [^]* matches any character
    // including the line's end, which a dot would not.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] [^]*)")))
        << line;
}

// The spaces inside the shorter labels bring them to the same width, so the messages line up.
INSTANTIATE_TEST_SUITE_P(Levels, LogLabels,
                         testing::Values(LabelCase{2, "[DEBUG]: "}, LabelCase{3, "[INFO] : "},
                                         LabelCase{4, "[WARN] : "}, LabelCase{5, "[ERROR]: "},
                                         // trace, fatal and unknown levels: no label
                                         LabelCase{0, ""}, LabelCase{1, ""}, LabelCase{6, ""},
                                         LabelCase{7, ""}, LabelCase{42, ""}));

TEST(LogCustom, EveryLabelIsNineCharacters) {
    for (int level = 2; level <= 5; ++level) {
        std::string line = Logged(level, "x");
        // "[YYYY-MM-DD HH:MM:SS] " is 22 characters, then the label, then "x\n"
        EXPECT_EQ(line.size(), 22u + 9u + 2u) << line;
    }
}
}  // namespace
