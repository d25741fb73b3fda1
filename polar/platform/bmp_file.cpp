#include "platform/bmp_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Offsets in the file header (14 bytes) and the info header after it.
constexpr long kPixelOffsetAt = 10;
constexpr long kInfoSizeAt = 14;
constexpr long kWidthAt = 18;
constexpr long kHeightAt = 22;
constexpr long kBitsAt = 28;
constexpr long kCompressionAt = 30;
constexpr long kHeaderBytes = 34;  // through the compression field

// Info headers that carry the fields above: BITMAPINFOHEADER and its
// successors (V2 to V5) are 40 bytes or more.
constexpr uint32_t kMinInfoSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kBitFields = 3;     // BI_BITFIELDS: uncompressed with masks
constexpr int64_t kRowAlignBits = 32;  // rows are padded to four bytes
constexpr int64_t kBitsPerByte = 8;

uint32_t readLittle(const unsigned char* bytes, long at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << kBitsPerByte) | bytes[at + i];
    }
    return value;
}

}  // namespace

bool bmpFileIsShort(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char header[kHeaderBytes];
    const bool complete = std::fread(header, 1, sizeof(header), file) == sizeof(header);
    const bool seekable = std::fseek(file, 0, SEEK_END) == 0;
    const long fileSize = std::ftell(file);
    std::fclose(file);
    if (!complete || !seekable || fileSize < 0 || header[0] != 'B' || header[1] != 'M') {
        return false;
    }
    const uint32_t compression = readLittle(header, kCompressionAt, 4);
    if (readLittle(header, kInfoSizeAt, 4) < kMinInfoSize ||
        (compression != kUncompressed && compression != kBitFields)) {
        return false;
    }
    const auto width = static_cast<int64_t>(static_cast<int32_t>(readLittle(header, kWidthAt, 4)));
    const auto height =
        static_cast<int64_t>(static_cast<int32_t>(readLittle(header, kHeightAt, 4)));
    const int64_t bits = readLittle(header, kBitsAt, 2);
    // A negative height is a top-down image; the rows are as many.
    const int64_t rowBytes = (width * bits + kRowAlignBits - 1) / kRowAlignBits * 4;
    const int64_t needed = readLittle(header, kPixelOffsetAt, 4) + rowBytes * std::llabs(height);
    return fileSize < needed;
}
