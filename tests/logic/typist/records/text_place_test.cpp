// The places in texts: per text by its name and size, bounded numbers, and
// other texts' places kept when one is written.
#include "records/text_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "test_files.h"

namespace {
// Returns the name of a file that does not exist yet, in a new folder. The check is an EXPECT
// because gtest's ASSERT macros return without a value and cannot be used in a function that
// returns one.
std::string PlacesPath() {
    char pattern[] = "/tmp/typist_texts_XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    return std::string(pattern) + "/" + kTextPlaceFileName;
}
}  // namespace

TEST(TextPlace, ATextIsKnownByItsNameWithoutFolderAndItsSize) {
    EXPECT_EQ(TextPlace_Name("/home/a/books/walden.txt"), "walden.txt");
    EXPECT_EQ(TextPlace_Name("C:\\texts\\poem.txt"), "poem.txt");
    // Tabs separate the fields of a row in the file, so a tab inside a name would shift the size
    // and the place.
    EXPECT_EQ(TextPlace_Name("odd\tname"), "odd name");
    const std::string path = PlacesPath();
    std::string warning;
    // No file yet means place 0 and no warning, as for a text never opened.
    EXPECT_EQ(TextPlace_Load(path, "walden.txt", 5000, &warning), 0);
    EXPECT_TRUE(warning.empty());
    ASSERT_TRUE(TextPlace_Save(path, "walden.txt", 5000, 120, &warning));
    ASSERT_TRUE(TextPlace_Save(path, "poem.txt", 300, 7, &warning));
    EXPECT_EQ(TextPlace_Load(path, "walden.txt", 5000, &warning), 120);
    EXPECT_EQ(TextPlace_Load(path, "poem.txt", 300, &warning), 7);
    EXPECT_EQ(TextPlace_Load(path, "walden.txt", 5001, &warning), 0) << "edited: from the start";
    EXPECT_EQ(TextPlace_Load(path, "other.txt", 5000, &warning), 0);
    // Going back to the start is saved as a row with place 0. It replaces the row with 120, so the
    // text has one row, not two.
    ASSERT_TRUE(TextPlace_Save(path, "walden.txt", 5000, 0, &warning));
    EXPECT_EQ(ReadAll(path),
              std::string(kTextPlaceHeader) + "\npoem.txt\t300\t7\nwalden.txt\t5000\t0\n");
    EXPECT_TRUE(warning.empty()) << warning;
}

TEST(TextPlace, NumbersOutOfBoundsAndOtherFilesAreNotPlaces) {
    const std::string path = PlacesPath();
    const std::string header = std::string(kTextPlaceHeader) + "\n";
    // Each row is asked for t.txt with size 10, so only the damage in the text can turn the place
    // into 0.
    const struct {
        const char* name;
        std::string text;
        int place;
        bool warns;
    } cases[] = {
        {"good", header + "t.txt\t10\t4\n", 4, false},
        {"a word past its bound", header + "t.txt\t10\t99999999999\n", 0, true},
        {"a negative word", header + "t.txt\t10\t-4\n", 0, true},
        {"a size that is no number", header + "t.txt\tten\t4\n", 0, true},
        {"not ours", "list\tletters\n", 0, true},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.text);
        std::string warning;
        EXPECT_EQ(TextPlace_Load(path, "t.txt", 10, &warning), c.place) << c.name;
        EXPECT_EQ(!warning.empty(), c.warns) << c.name << ": " << warning;
    }
    std::string warning;
    // The file still holds the text of the last case, the one that is not ours, so that case has
    // to stay last.
    EXPECT_FALSE(TextPlace_Save(path, "t.txt", 10, 1, &warning));
    EXPECT_EQ(ReadAll(path), "list\tletters\n") << "a file not ours is left alone";
}

TEST(TextPlace, ANamedPipeInItsPlaceIsNotWaitedOn) {
    const std::string path = PlacesPath();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Both start at values the calls must not leave behind, so the checks below also show that the
    // load and the save really ran and returned.
    int place = -1;
    bool saved = true;
    std::string warning;
    EXPECT_TRUE(ReturnsBesideAPipe(path, [&] {
        place = TextPlace_Load(path, "t.txt", 10, &warning);
        saved = TextPlace_Save(path, "t.txt", 10, 3, &warning);
    }));
    EXPECT_EQ(place, 0);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(warning.empty());
}
