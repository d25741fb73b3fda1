// The tile sheet's completeness test: a BMP cut short is told apart from a
// whole one, and what it cannot judge is left to the loader.
#include "platform/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty result,
// which the size assertion in the test then reports.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the value low byte first, as BMP headers do: 1 becomes the bytes 1, 0, 0, 0. The four
// bytes from at must already exist.
void writeLittle(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

uint32_t readLittle(const Bytes& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Starting at the high byte, each round moves the value up by eight bits. Without the
        // unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the bits
        // above it.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// What each case does to the shipped tile sheet before asking.
enum class Change {
    None,
    KeepHalf,
    DropLastByte,
    KeepFileHeader,
    Empty,
    RleCompressed,
    TopDown,
    TopDownHalf,
    PaddingOnly
};

struct Case {
    const char* name;
    Change change;
    bool isShort;
};

const Case kCases[] = {
    // name                     change                    short
    {"whole sheet", Change::None, false},
    {"first half only", Change::KeepHalf, true},
    {"last byte missing", Change::DropLastByte, true},
    {"file header only", Change::KeepFileHeader, false},  // the loader refuses it
    {"empty", Change::Empty, false},                      // the loader refuses it
    {"run-length compressed", Change::RleCompressed, false},
    {"top-down rows, whole", Change::TopDown, false},
    {"top-down rows, first half", Change::TopDownHalf, true},
    {"extra bytes after the pixels", Change::PaddingOnly, false},
};

class BmpFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(BmpFileTest, TellsShortFromWhole) {
    const Case& c = GetParam();
    Bytes bytes = readFile(std::string(TEST_DATA_DIR) + "/gfx/Tiles1.bmp");
    // 54 bytes are the 14-byte file header and a 40-byte info header, so the header fields changed
    // below lie inside the buffer.
    ASSERT_GT(bytes.size(), 54u) << "the shipped tile sheet is missing";
    const size_t heightAt = 22;
    switch (c.change) {
        case Change::None:
            break;
        case Change::KeepHalf:
            bytes.resize(bytes.size() / 2);
            break;
        case Change::DropLastByte:
            bytes.pop_back();
            break;
        case Change::KeepFileHeader:
            bytes.resize(14);
            break;
        case Change::Empty:
            bytes.clear();
            break;
        case Change::RleCompressed:
            writeLittle(bytes, 30, 1);
            break;
        case Change::TopDown:
        case Change::TopDownHalf:
            // A negative height marks rows stored from the top down; a height of 480 would become
            // 0xFFFFFE20. The pixel size therefore has to come from the magnitude, or the halved
            // file could not be told from the whole one.
            writeLittle(bytes, heightAt,
                        static_cast<uint32_t>(-static_cast<int32_t>(readLittle(bytes, heightAt))));
            if (c.change == Change::TopDownHalf) {
                bytes.resize(bytes.size() / 2);
            }
            break;
        case Change::PaddingOnly:
            bytes.insert(bytes.end(), 16, '\0');
            break;
    }
    const std::string path = ::testing::TempDir() + "bmp_file_test.bmp";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the file is opened again.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(bmpFileIsShort(path.c_str()), c.isShort) << c.name;
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(TileSheet, BmpFileTest, ::testing::ValuesIn(kCases));

// False does not promise a whole file here, just that this check does not call it short.
TEST(BmpFile, NoFileAndOtherFormatsAreLeftToTheLoader) {
    EXPECT_FALSE(bmpFileIsShort("no/such/file.bmp"));
    const std::string png = std::string(TEST_DATA_DIR) + "/gfx/title.png";
    EXPECT_FALSE(bmpFileIsShort(png.c_str()));
}

}  // namespace
