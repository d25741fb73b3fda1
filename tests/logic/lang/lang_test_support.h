#pragma once
// The catalogues the lang tests read: tests/fixtures/lang/sample.po compiled
// by msgfmt in the test build, in little- and big-endian byte order.
#include <fstream>
#include <iterator>
#include <string>

namespace lang_test {

inline std::string catalogueFolder() {
    return LANG_TEST_CATALOGUE_DIR;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::string sampleBytes(bool bigEndian = false) {
    return readBytes(catalogueFolder() + (bigEndian ? "/big/" : "/little/") +
                     "ru/LC_MESSAGES/sample.mo");
}

}  // namespace lang_test
