// The storage's flush hook: a platform that syncs the save folder elsewhere
// (a browser's storage) must be called after every write, with the file
// already complete, or what it copies is not what the game wrote.
#include "records/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "records/pace.h"
#include "records/results.h"
#include "test_files.h"

namespace {
// What the hook found in the watched file at each call.
std::vector<std::string> seenAtFlush;
std::string watchedPath;

void RecordFlush() {
    seenAtFlush.push_back(ReadAll(watchedPath));
}

class StorageFlush : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_storage_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        Storage_SetDirectory(folder_.c_str());
        seenAtFlush.clear();
        Storage_SetFlushHook(RecordFlush);
    }
    void TearDown() override {
        Storage_SetFlushHook(nullptr);
        Storage_SetDirectory(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    std::string folder_;
};

TEST_F(StorageFlush, EachWriteIsFlushedOnceWithTheFileComplete) {
    // Columns: what is written, the file it writes, and a part of its text.
    struct Row {
        const char* what;
        const char* file;
        std::function<void()> write;
        const char* text;
    };
    const Row rows[] = {
        {"the remembered pace", kPaceFileName, [] { Pace_Save(Storage_Path(kPaceFileName), 4); },
         "Learner"},
        {"a game in the results file", kResultsFileName,
         [] {
             ResultsBook book = Results_Load(Storage_Path(kResultsFileName));
             const ResultRow row{"2026-12-15 21:00:00", "Learner", 4, 60, 3, 0, 15, 2, 15, 88};
             ASSERT_TRUE(Results_Append(&book, row));
         },
         "Learner\t4\t60\t3\t0\t15\t2\t15\t88"},
    };
    for (const Row& row : rows) {
        seenAtFlush.clear();
        watchedPath = Storage_Path(row.file);
        row.write();
        ASSERT_EQ(seenAtFlush.size(), 1u) << row.what;
        EXPECT_EQ(seenAtFlush[0], ReadAll(watchedPath)) << row.what;
        EXPECT_NE(seenAtFlush[0].find(row.text), std::string::npos)
            << row.what << ": " << seenAtFlush[0];
    }
}

TEST_F(StorageFlush, WithoutAHookAWriteStillLands) {
    Storage_SetFlushHook(nullptr);
    watchedPath = Storage_Path(kPaceFileName);
    EXPECT_TRUE(Pace_Save(watchedPath, 8));
    EXPECT_TRUE(seenAtFlush.empty());
    EXPECT_NE(ReadAll(watchedPath).find(Pace_Name(8)), std::string::npos);
}
}  // namespace
