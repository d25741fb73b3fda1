/*
 * Turns the files of a folder into word lists with a count each, and formats their labels.
 * WordLists_Find takes the files in name order and hands each to WordLists_Describe, which counts
 * the lines in a bounded first part and scales the count up for a longer file. WordLists_Label
 * needs only the finished WordList.
 */
#include "words/word_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lang/translate.h"
#include "platform/folder_files.h"

namespace {
constexpr const char* kReadmePrefix = "README";
constexpr int kDigitsPerGroup = 3;

bool IsText(const std::string& bytes) {
    return bytes.find('\0') == std::string::npos;
}

std::string WithThousands(long long number) {
    std::string digits = std::to_string(number);
    // Works from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and then
    // 1,234,567. Stopping at 0 keeps 123 without a leading comma.
    for (int at = static_cast<int>(digits.size()) - kDigitsPerGroup; at > 0;
         at -= kDigitsPerGroup) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}
}  // namespace

long long WordLists_CountWords(const std::string& bytes) {
    long long words = 0;
    bool inLine = false;  // the line so far holds something other than a line end
    for (const char c : bytes) {
        // A carriage return alone leaves inLine as it was, so a blank line ending in CR LF counts
        // nothing.
        if (c == '\n') {
            words += inLine ? 1 : 0;
            inLine = false;
        } else if (c != '\r') {
            inLine = true;
        }
    }
    return words + (inLine ? 1 : 0);
}

bool WordLists_Describe(const std::string& name, const std::string& path, WordList* list) {
    std::string bytes;
    long long size = 0;
    if (!FolderFiles_ReadStart(path, kWordListCountedBytesMost, &bytes, &size) || !IsText(bytes)) {
        return false;
    }
    // The list is filled before the count is known, so after a false return its contents are not
    // to be used.
    list->name = name;
    list->path = path;
    list->words = WordLists_CountWords(bytes);
    list->estimated = size > static_cast<long long>(bytes.size()) && !bytes.empty();
    if (list->estimated) {
        // The lines counted stand for the whole file, share for share.
        const double share = static_cast<double>(size) / static_cast<double>(bytes.size());
        // With 8 MiB read of a 12 MiB file the share is 1.5, and 1,000,000 lines become 1,500,000.
        list->words = static_cast<long long>(static_cast<double>(list->words) * share);
    }
    return list->words > 0;
}

std::vector<WordList> WordLists_Find(const std::string& folder) {
    std::vector<FolderFile> files = FolderFiles_List(folder);
    // The order also decides which name of a file is kept: "american-english" comes before
    // "words".
    std::sort(files.begin(), files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    std::vector<WordList> lists;
    std::vector<const FolderFile*> listed;
    for (const FolderFile& file : files) {
        if (file.name.compare(0, std::strlen(kReadmePrefix), kReadmePrefix) == 0) {
            continue;
        }
        const bool seen = std::any_of(listed.begin(), listed.end(), [&file](const FolderFile* f) {
            return f->device == file.device && f->inode == file.inode;
        });
        if (seen) {
            continue;
        }
        WordList list;
        if (!WordLists_Describe(file.name, file.path, &list)) {
            continue;
        }
        // The pointers stay valid because files is not changed after the sort.
        listed.push_back(&file);
        lists.push_back(list);
    }
    return lists;
}

std::string WordLists_Label(const WordList& list) {
    const std::string count = WithThousands(list.words);
    // The plural form rests on the last digits; a count too large for the
    // catalogue's number keeps them.
    constexpr long long kPluralWrap = 1000000;
    const long long words = list.words < 0 ? 0 : list.words;
    // 2,000,001 becomes 1,000,001, with the same last six digits.
    const auto n =
        static_cast<unsigned long>(words < kPluralWrap ? words : kPluralWrap + words % kPluralWrap);
    // Each format a literal, so that the compiler checks its arguments.
    const auto print = [&list, &count, n](char* out, size_t size) {
        return list.estimated
                   ? std::snprintf(out, size, TrN("%s (about %s word)", "%s (about %s words)", n),
                                   list.name.c_str(), count.c_str())
                   : std::snprintf(out, size, TrN("%s (%s word)", "%s (%s words)", n),
                                   list.name.c_str(), count.c_str());
    };
    // The first call only measures; the second writes the text, its terminator landing on the
    // string's own.
    const int size = print(nullptr, 0);
    std::string label(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) {
        print(&label[0], label.size() + 1);
    }
    return label;
}
