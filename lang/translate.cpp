// Tr and TrN over the catalogue in use, and the choice of that catalogue.
#include "translate.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

#include "language.h"
#include "language_choice.h"
#include "mo_catalogue.h"
#include "system_language.h"

namespace lang {

namespace {
// Ours are a few kilobytes; a file far larger is not one of them, and is not
// read into memory.
constexpr std::uintmax_t kLargestCatalogueBytes = 4u << 20;

struct State {
    // Every catalogue loaded stays until the program ends: a text that Tr
    // returned must outlive a change of language in the options.
    // Each file is read once, so switching back and forth costs nothing.
    std::map<std::string, std::unique_ptr<MoCatalogue>> loaded;
    const MoCatalogue* current = nullptr;
    std::string code;
};
State& state() {
    static State instance;
    return instance;
}

std::unique_ptr<MoCatalogue> readCatalogue(const std::filesystem::path& path) {
    std::error_code error;
    // A plain file only: never open a pipe or a device, which could block.
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestCatalogueBytes)
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return nullptr;
    return MoCatalogue::parse(std::move(bytes), nullptr);
}
}  // namespace

const std::vector<ShippedLanguage>& shippedLanguages() {
    static const std::vector<ShippedLanguage> languages = {
        {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"},
        {"es", "Español"}, {"ru", "Русский"}, {"pt_BR", "Português (Brasil)"},
    };
    return languages;
}

std::vector<std::string> catalogueFolders() {
    std::vector<std::string> folders = {"locale"};
#ifdef __linux__
    // An installed game's program is <prefix>/lib/games/<game>/<game>; its
    // catalogues are <prefix>/share/locale, whatever prefix it went to
    // (--help runs before the launcher's working directory is entered).
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(
            (program.parent_path() / "../../../share/locale").lexically_normal().string());
    }
#endif
#ifdef LANG_SYSTEM_LOCALE_DIR
    folders.push_back(LANG_SYSTEM_LOCALE_DIR);
#endif
    return folders;
}

std::string useLanguages(const std::string& domain, const std::vector<std::string>& languages,
                         const std::vector<std::string>& folders) {
    State& s = state();
    s.current = nullptr;
    s.code.clear();
    for (const std::string& name : catalogueNames(languages)) {
        for (const std::string& folder : folders) {
            std::filesystem::path path =
                std::filesystem::path(folder) / name / "LC_MESSAGES" / (domain + ".mo");
            auto& catalogue = s.loaded[path.string()];
            if (!catalogue)
                catalogue = readCatalogue(path);
            if (!catalogue)
                continue;
            s.current = catalogue.get();
            s.code = name;
            return s.code;
        }
    }
    return s.code;
}

std::string useLanguage(const std::string& domain, const std::string& code) {
    if (code.empty())
        return useLanguages(domain, systemLanguages(), catalogueFolders());
    std::string normal = normaliseCode(code);
    std::vector<std::string> languages;
    // A code that is not a language's means English, as isEnglish's does.
    languages.push_back(normal.empty() ? std::string("en") : normal);
    return useLanguages(domain, languages, catalogueFolders());
}

const std::string& currentLanguage() {
    return state().code;
}

}  // namespace lang

const char* Tr(const char* text) {
    const lang::MoCatalogue* catalogue = lang::state().current;
    if (!catalogue || !text || !*text)
        return text;
    const char* translation = catalogue->find(text);
    return translation ? translation : text;
}

const char* TrN(const char* one, const char* many, unsigned long count) {
    const lang::MoCatalogue* catalogue = lang::state().current;
    const char* translation = catalogue ? catalogue->findPlural(one, count) : nullptr;
    if (translation)
        return translation;
    return count == 1 ? one : many;
}

std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}

std::string paddedText(const std::string& text, size_t column) {
    size_t letters = 0;
    for (char byte : text) {
        // A letter's first byte; UTF-8's continuation bytes are 10xxxxxx.
        letters += (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
    }
    return text + std::string(letters < column ? column - letters : 1, ' ');
}
