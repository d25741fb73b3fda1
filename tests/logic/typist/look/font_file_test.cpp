// The font check that keeps a damaged TrueType file away from raylib's
// reader: whole fonts pass, anything cut short does not.
#include "look/font_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
const std::string kShippedFont = std::string(TEST_DATA_DIR) + "/res/hippie.ttf";

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Columns: the case's name | how many of the shipped font's bytes the file
// keeps (-1: all of them) | whether the check passes it.
struct FontCase {
    const char* name;
    long keep;
    bool whole;
};

TEST(FontFile, OnlyAFontWithEveryTableInsideTheFilePasses) {
    const std::vector<char> font = ReadAll(kShippedFont);
    ASSERT_GT(font.size(), 1000u) << "the shipped font is missing: " << kShippedFont;
    const long size = static_cast<long>(font.size());
    const FontCase cases[] = {
        {"whole", -1, true},
        {"all but the last byte", size - 1, false},
        {"half", size / 2, false},
        {"the table directory only", 12 + 16, false},
        {"the header only", 12, false},
        {"a few bytes", 5, false},
        {"empty", 0, false},
    };
    const std::string path = testing::TempDir() + "font_file_case.ttf";
    for (const FontCase& c : cases) {
        const long keep = c.keep < 0 ? size : c.keep;
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(font.data(), keep);
        }
        EXPECT_EQ(FontFile_IsWhole(path.c_str()), c.whole) << c.name;
    }
    std::remove(path.c_str());
}

TEST(FontFile, AMissingFileIsNotWholeAndACollectionIsLeftToRaylib) {
    EXPECT_FALSE(FontFile_IsWhole("/no/such/font.ttf"));
    const std::string path = testing::TempDir() + "font_file_collection.ttc";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "ttcf" << std::string(12, '\0');
    }
    EXPECT_TRUE(FontFile_IsWhole(path.c_str()));
    std::remove(path.c_str());
}
}  // namespace
