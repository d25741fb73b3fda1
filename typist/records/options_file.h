// What the options screen remembers, in typist's settings file
// ("settings.txt" beside the results, one key=value a line, shared with the
// sound's keys): the word list ("word_list=built-in" or the list's path) and
// full screen ("full_screen=0" or 1) and the language ("language=de", or
// "language=auto" for the system's). Only these keys are read or written
// here; every other line of the file is kept as it stands.
#pragma once
#include <string>
#include <vector>

constexpr const char* kOptionsFileName = "settings.txt";
// The value for the game's own list.
constexpr const char* kOptionsBuiltInList = "built-in";
// The domain of typist's catalogues: locale/<code>/LC_MESSAGES/typist.mo.
constexpr const char* kTypistDomain = "typist";
// The value for the system's language.
constexpr const char* kOptionsSystemLanguage = "auto";
// A language's code is short ("pt_BR"); a longer value is not one.
constexpr size_t kOptionsLanguageMost = 16;
// A path longer than this is damaged, not a word list.
constexpr size_t kOptionsPathMost = 4096;

struct SavedOptions {
    std::string wordList;  // the list's path; empty for the game's own
    bool fullScreen = false;
    std::string language;  // a language's code; empty for the system's
    bool operator==(const SavedOptions& other) const {
        return wordList == other.wordList && fullScreen == other.fullScreen &&
               language == other.language;
    }
};

// Which keys a save writes: only those this game changed, so that another
// game's change of the other key stays.
enum OptionsKey : unsigned {
    kOptionWordList = 1u << 0,
    kOptionFullScreen = 1u << 1,
    kOptionLanguage = 1u << 2,
    kOptionsAll = 0x7u,
};

// A damaged value keeps its default, with a warning each.
SavedOptions OptionsFile_Parse(const std::string& text, const std::string& path,
                               std::vector<std::string>* warnings);
// The file's text with the `changed` keys set: each key's first line
// rewritten in place (later repeats dropped), a missing key added at the end,
// every other line kept.
std::string OptionsFile_Merge(const std::string& text, const SavedOptions& options,
                              unsigned changed);
// Defaults without a file (no warning), or with something else in its place
// (a warning).
SavedOptions OptionsFile_Load(const std::string& path, std::vector<std::string>* warnings);
// Merged into the file as it is at the moment of writing, under its lock;
// false when it cannot be written.
bool OptionsFile_Save(const std::string& path, const SavedOptions& options, unsigned changed);
