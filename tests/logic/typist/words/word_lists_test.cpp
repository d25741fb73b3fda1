// The installed word lists found in a folder: none, one, the things that are
// not lists (a folder, a pipe, a link to nothing, a file that cannot be
// read, a binary file, a README, a second name of a listed file), and a huge
// file counted in bounded time with an estimate.
#include "words/word_lists.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"

namespace {
class WordLists : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_word_lists_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }
    std::string folder;
};

std::vector<std::string> Names(const std::vector<WordList>& lists) {
    std::vector<std::string> names;
    for (const WordList& list : lists) {
        names.push_back(list.name);
    }
    return names;
}

TEST_F(WordLists, NoneInAnEmptyOrMissingFolder) {
    EXPECT_TRUE(WordLists_Find(folder).empty());
    EXPECT_TRUE(WordLists_Find(folder + "/not-there").empty());
    WriteAll(folder + "/empty", "");
    WriteAll(folder + "/blank", "\n\r\n\n");
    EXPECT_TRUE(WordLists_Find(folder).empty()) << "a list without a word is no list";
}

TEST_F(WordLists, OneListWithItsNameAndWords) {
    WriteAll(folder + "/wngerman", "Apfel\nBirne\n\nKirsche\r\nPflaume");
    const std::vector<WordList> lists = WordLists_Find(folder);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].name, "wngerman");
    EXPECT_EQ(lists[0].path, folder + "/wngerman");
    EXPECT_EQ(lists[0].words, 4) << "blank lines are not words; the last line counts";
    EXPECT_FALSE(lists[0].estimated);
    EXPECT_EQ(WordLists_Label(lists[0]), "wngerman (4 words)");
}

TEST_F(WordLists, WhatIsNotAListIsLeftOutAndNothingWaitsOnAPipe) {
    WriteAll(folder + "/french", "chat\nchien\n");
    WriteAll(folder + "/README.select-wordlist", "how to choose\n");
    WriteAll(folder + "/binary", std::string("ab\0cd\n", 6));
    WriteAll(folder + "/.hidden", "x\n");
    ASSERT_EQ(mkdir((folder + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink((folder + "/gone").c_str(), (folder + "/dangling").c_str()), 0);
    ASSERT_EQ(symlink("french", (folder + "/words").c_str()), 0);
    // A plain file whose read fails, even for root.
    ASSERT_EQ(symlink("/proc/self/mem", (folder + "/unreadable").c_str()), 0);
    if (geteuid() != 0) {
        WriteAll(folder + "/no-permission", "secret\n");
        ASSERT_EQ(chmod((folder + "/no-permission").c_str(), 0), 0);
    }
    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::vector<WordList> lists;
    EXPECT_TRUE(ReturnsBesideAPipe(fifo, [&] { lists = WordLists_Find(folder); }));
    EXPECT_EQ(Names(lists), std::vector<std::string>{"french"})
        << "\"words\" leads to french, which is listed once, under its own name";
    EXPECT_EQ(lists.size() == 1 ? lists[0].words : -1, 2);
}

TEST_F(WordLists, AHugeFileIsCountedInPartAndEstimated) {
    const std::string path = folder + "/huge";
    // Eight-byte lines to past the counted part, then a sparse tail: 16 GiB
    // in all, of which only the counted part is ever read.
    const std::string line = "abcdefg\n";
    std::string start;
    while (start.size() < kWordListCountedBytesMost + line.size()) {
        start += line;
    }
    WriteAll(path, start);
    constexpr off_t kHugeBytes = off_t{16} * 1024 * 1024 * 1024;
    ASSERT_EQ(truncate(path.c_str(), kHugeBytes), 0);
    const std::vector<WordList> lists = WordLists_Find(folder);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].estimated);
    const long long expected = kHugeBytes / static_cast<long long>(line.size());
    EXPECT_EQ(lists[0].words, expected);
    EXPECT_EQ(WordLists_Label(lists[0]), "huge (about 2,147,483,648 words)");
}

TEST(WordListsCount, NonEmptyLines) {
    struct Row {
        const char* bytes;
        long long words;
    };
    const Row rows[] = {
        {"", 0},
        {"\n", 0},
        {"a", 1},
        {"a\n", 1},
        {"a\r\nb\r\n", 2},
        {"\r\n\r\n", 0},
        {"one two\nthree\n", 2},  // a list's word is its line
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WordLists_CountWords(row.bytes), row.words) << '"' << row.bytes << '"';
    }
}
}  // namespace
