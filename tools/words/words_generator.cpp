// Builds typist's word list from tools/words/words.txt: one word a line,
// each ending in a line feed, lower-case letters only and at most 12 of
// them, without duplicates, in alphabetical order.
//
// Usage: words_generator SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {
constexpr size_t kMaxLetters = 12;

bool isWord(const std::string& w) {
    if (w.empty() || w.size() > kMaxLetters) {
        return false;
    }
    for (char c : w) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: words_generator SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "words_generator: cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> words;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream tokens(line);
        std::string w;
        while (tokens >> w) {
            if (!isWord(w)) {
                std::fprintf(stderr,
                             "words_generator: line %d: '%s' is not a word of 1 to 12 "
                             "lower-case letters\n",
                             lineNo, w.c_str());
                return 1;
            }
            words.insert(w);
        }
    }
    // Binary mode: line feeds only, whatever the platform.
    std::ofstream out(argv[2], std::ios::binary);
    for (const std::string& w : words) {
        out << w << '\n';
    }
    if (!out) {
        std::fprintf(stderr, "words_generator: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("words_generator: %zu words\n", words.size());
    return 0;
}
