// The word lists installed on the machine, for the options screen: Debian's
// word-list packages put theirs in /usr/share/dict ("american-english",
// "ngerman", "french"...; FolderFiles_WordListsFolder names the folder). Each plain file there that
// reads as text is a list, shown with its name and how many words it holds.
#pragma once

#include <string>
#include <vector>

// Counting stops after this many bytes of a file, so a huge one costs a
// bounded time; the rest is estimated from the share counted. Debian's
// largest list is under 7 MiB, so theirs are all counted.
constexpr size_t kWordListCountedBytesMost = size_t{8} * 1024 * 1024;

struct WordList {
    std::string name;  // the file's name
    std::string path;
    long long words = 0;     // its non-empty lines
    bool estimated = false;  // words is an estimate: the file is larger than was counted
};

// The lists in the folder, by name. Left out: what is not a plain file (a
// folder, a named pipe, a link leading nowhere), a file that cannot be read,
// one with no word, one that is not text (a NUL byte in what was read), the
// folder's README files, and a second name of a file already listed (Debian's
// "words" is a link to the chosen list).
std::vector<WordList> WordLists_Find(const std::string& folder);

// One file as a list, named `name`; false when it is not one (not a plain
// readable text file, or no word in it).
bool WordLists_Describe(const std::string& name, const std::string& path, WordList* list);

// Non-empty lines in bytes; a last line without its line feed counts.
long long WordLists_CountWords(const std::string& bytes);

// "american-english (102,305 words)", "huge (about 3,000,000 words)".
std::string WordLists_Label(const WordList& list);
