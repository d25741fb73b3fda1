// libFuzzer target: typist's word-list loader on any bytes. The input is the
// file "words" as a player might leave it. Beyond the sanitizers' checks the
// loaded list must agree with the file: one entry per line feed, every entry
// ending within its buffer, and a short line stored whole, line feed
// included; a pool drawn from the list holds only its words.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dict.h"
#include "fuzz_support.h"

namespace {
constexpr int kPoolSize = 18;

// The lines of the file as the loader should keep them: each up to and
// including its line feed, while it fits a buffer with its terminator.
std::vector<std::string> expectedLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        line.push_back(static_cast<char>(data[i]));
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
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
    FUZZ_CHECK(dict->count == static_cast<int>(lines.size()));

    // While every line fits its buffer and holds no NUL byte, entry i is
    // line i; a longer line is split by the loader's fixed buffer, so only
    // the entries before it can be compared.
    for (int i = 0; i < dict->count; ++i) {
        FUZZ_CHECK(dict->words[i] != nullptr);
        FUZZ_CHECK(std::memchr(dict->words[i], '\0', kWordBufferSize) != nullptr);
        const std::string& line = lines[static_cast<size_t>(i)];
        if (line.size() >= kWordBufferSize || line.find('\0') != std::string::npos) {
            break;
        }
        FUZZ_CHECK(line == dict->words[i]);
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
