// libFuzzer target: typist's word-list loader on any bytes. The input is the
// file "words" as a player might leave it. Beyond the sanitizers' checks the
// loaded list must agree with the file: none holding a control character
// (lines that cannot be typed are left out), every entry ending within its
// buffer, no more entries than the pieces the lines are cut into, and while
// the lines are short
// printable ASCII each stored whole, line feed included; a pool drawn from
// the list holds only its words.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "words/dict.h"

namespace {
constexpr int kPoolSize = 18;
constexpr size_t kLongestCut = kWordBufferSize - 1;
constexpr size_t kShortestCut = kLongestCut - 4;
constexpr size_t kNfcGrowth = 3;

// The lines of the file as the loader should keep them: each up to and
// including its line feed, while it fits a buffer with its terminator.
std::vector<std::string> expectedLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    const size_t start = size >= 3 && std::memcmp(data, "\xef\xbb\xbf", 3) == 0 ? 3 : 0;
    for (size_t i = start; i < size; ++i) {
        line.push_back(static_cast<char>(data[i]));
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

// A line no loader could leave out: printable ASCII, then its line end.
bool plainAscii(const std::string& line) {
    size_t end = line.size() - 1;
    if (end > 0 && line[end - 1] == '\r') {
        --end;
    }
    for (size_t i = 0; i < end; ++i) {
        if (line[i] < 0x20 || line[i] > 0x7E) {
            return false;
        }
    }
    return true;
}

bool holdsControlCharacter(const char* word) {
    const size_t length = std::strlen(word);
    size_t end = length;
    if (end > 0 && word[end - 1] == '\n') {
        --end;
        if (end > 0 && word[end - 1] == '\r') {
            --end;
        }
    }
    for (size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::MemoryFile file(data, size);
    Dictionary* dict = dictionary_start(file.path());
    FUZZ_CHECK(dict != nullptr);
    const std::vector<std::string> lines = expectedLines(data, size);
    // A line longer than a word is cut into several, each of 250 bytes or
    // more but the last (a cut never splits a character of up to four bytes,
    // nor a carriage return from its line feed). Composing a line (NFC) can
    // make it up to three times as long.
    size_t pieces = 0;
    for (const std::string& line : lines) {
        const size_t longest = kNfcGrowth * line.size();
        pieces += longest <= kLongestCut ? 1 : (longest + kShortestCut - 1) / kShortestCut;
    }
    FUZZ_CHECK(dict->count <= static_cast<int>(pieces));
    FUZZ_CHECK(dict->count + dictionary_left_out(dict) >= 0);

    // While every line fits its buffer and is printable ASCII, entry i is
    // line i; a longer line is cut into several entries, so only the
    // entries before it can be compared.
    bool inStep = true;
    for (int i = 0; i < dict->count; ++i) {
        FUZZ_CHECK(dict->words[i] != nullptr);
        FUZZ_CHECK(std::memchr(dict->words[i], '\0', kWordBufferSize) != nullptr);
        FUZZ_CHECK(!holdsControlCharacter(dict->words[i]));
        inStep = inStep && static_cast<size_t>(i) < lines.size() &&
                 lines[static_cast<size_t>(i)].size() < kWordBufferSize &&
                 plainAscii(lines[static_cast<size_t>(i)]);
        if (inStep) {
            FUZZ_CHECK(lines[static_cast<size_t>(i)] == dict->words[i]);
        }
    }

    char** pool = dictionary_array_random_words(dict, kPoolSize);
    FUZZ_CHECK((pool == nullptr) == (dict->count <= 0));
    for (int i = 0; pool != nullptr && i < kPoolSize; ++i) {
        bool found = false;
        for (int j = 0; j < dict->count && !found; ++j) {
            found = std::strcmp(pool[i], dict->words[j]) == 0;
        }
        FUZZ_CHECK(found);
    }
    fuzz::freeWords(pool, pool != nullptr ? kPoolSize : 0);
    fuzz::freeLoadedWords(dict->words, dict->count);
    delete dict;
    return 0;
}
