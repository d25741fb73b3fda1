/*
 * Checks a font's table directory against the file's real size before raylib parses it. The check
 * reads the whole file into memory, then walks the directory and stops at the first table that
 * ends past the last byte. Loading skips the check for a path that does not exist and goes
 * straight to LoadFont.
 */
#include "look/font_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// The sfnt header: version (4 bytes), number of tables (2), three search
// hints (6); then one 16-byte record a table: tag, checksum, offset, length.
constexpr long kHeaderBytes = 12;
constexpr long kTableRecordBytes = 16;
constexpr long kRecordOffsetField = 8;
constexpr long kRecordLengthField = 12;

// Big-endian, highest byte first: 0x01 0x0C gives 268. The caller must have checked that at +
// count lies inside bytes.
uint32_t ReadBig(const std::vector<unsigned char>& bytes, long at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[static_cast<size_t>(at + i)];
    }
    return value;
}
}  // namespace

bool FontFile_IsWhole(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    const long size = static_cast<long>(bytes.size());
    if (size < kHeaderBytes) {
        return false;
    }
    if (ReadBig(bytes, 0, 4) == 0x74746366u) {  // "ttcf"
        return true;
    }
    const long tables = ReadBig(bytes, 4, 2);
    // The directory must fit before its records are read: 10 tables need 12 + 160 = 172 bytes.
    if (tables == 0 || kHeaderBytes + tables * kTableRecordBytes > size) {
        return false;
    }
    for (long t = 0; t < tables; ++t) {
        const long record = kHeaderBytes + t * kTableRecordBytes;
        const uint64_t offset = ReadBig(bytes, record + kRecordOffsetField, 4);
        const uint64_t length = ReadBig(bytes, record + kRecordLengthField, 4);
        // Both fields are 32-bit, so the sum is taken in 64 bits, where it cannot wrap round to a
        // small value.
        if (offset + length > static_cast<uint64_t>(size)) {
            return false;
        }
    }
    return true;
}

Font FontFile_Load(const char* path) {
    if (FileExists(path) && !FontFile_IsWhole(path)) {
        TraceLog(LOG_WARNING, "FONT: [%s] is damaged, the default font is used", path);
        return GetFontDefault();
    }
    return LoadFont(path);
}
