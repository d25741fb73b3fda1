// The file calls polar's records make: one file put in another's place, and
// whether a folder or a file takes writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "records/scratch_folder.h"

namespace {
// A scratch folder of the test's own (the records' fixture).
using Files = ScratchFolder;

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
