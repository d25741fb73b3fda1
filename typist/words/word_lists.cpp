#include "words/word_lists.h"

#include <algorithm>
#include <cstring>

#include "platform/folder_files.h"

namespace {
constexpr const char* kReadmePrefix = "README";
constexpr int kDigitsPerGroup = 3;

bool IsText(const std::string& bytes) {
    return bytes.find('\0') == std::string::npos;
}

std::string WithThousands(long long number) {
    std::string digits = std::to_string(number);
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
    list->name = name;
    list->path = path;
    list->words = WordLists_CountWords(bytes);
    list->estimated = size > static_cast<long long>(bytes.size()) && !bytes.empty();
    if (list->estimated) {
        // The lines counted stand for the whole file, share for share.
        const double share = static_cast<double>(size) / static_cast<double>(bytes.size());
        list->words = static_cast<long long>(static_cast<double>(list->words) * share);
    }
    return list->words > 0;
}

std::vector<WordList> WordLists_Find(const std::string& folder) {
    std::vector<FolderFile> files = FolderFiles_List(folder);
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
        listed.push_back(&file);
        lists.push_back(list);
    }
    return lists;
}

std::string WordLists_Label(const WordList& list) {
    const char* unit = list.words == 1 ? " word)" : " words)";
    return list.name + " (" + (list.estimated ? "about " : "") + WithThousands(list.words) + unit;
}
