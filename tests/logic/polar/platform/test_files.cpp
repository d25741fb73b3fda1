// The file calls polar's records make: one file put in another's place, and
// whether a folder or a file takes writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"

namespace {
class Files : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/polar_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }
    static std::string readAll(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    }
    static void writeAll(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string folder_;
};

TEST_F(Files, ReplaceTakesTheFreshFilesPlaceOverAnOldOne) {
    const std::string path = folder_ + "/settings.txt";
    const std::string fresh = path + ".new";
    writeAll(path, "volume=100\nmute=0\n");
    writeAll(fresh, "volume=40\nmute=1\n");
    std::string why;
    ASSERT_TRUE(fileReplace(fresh, path, &why)) << why;
    EXPECT_EQ(readAll(path), "volume=40\nmute=1\n");
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
    // Again, over the file the first replace left: a second save works too.
    writeAll(fresh, "volume=60\nmute=0\n");
    ASSERT_TRUE(fileReplace(fresh, path, &why)) << why;
    EXPECT_EQ(readAll(path), "volume=60\nmute=0\n");
}

TEST_F(Files, AFailedReplaceSaysWhyAndLeavesTheOldFile) {
    const std::string path = folder_ + "/settings.txt";
    writeAll(path, "volume=100\n");
    std::string why;
    EXPECT_FALSE(fileReplace(folder_ + "/missing.new", path, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(path), "volume=100\n");
}

TEST_F(Files, FoldersAndFilesThatTakeWrites) {
    std::string why;
    EXPECT_TRUE(folderTakesFiles(folder_, &why));
    why.clear();
    EXPECT_FALSE(folderTakesFiles(folder_ + "/missing", &why));
    EXPECT_FALSE(why.empty());
    const std::string path = folder_ + "/results.txt";
    writeAll(path, "x");
    EXPECT_TRUE(fileWritable(path, &why));
    why.clear();
    EXPECT_FALSE(fileWritable(folder_ + "/missing.txt", &why));
    EXPECT_FALSE(why.empty());
}
}  // namespace
