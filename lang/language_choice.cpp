/*
 * Turns locale names, as environment variables give them, into an ordered list of catalogue names
 * to try, best first. The variables are read into a LocaleEnvironment, languagesFromEnvironment
 * ranks the languages in it, and catalogueNames widens that ranking with region-free fallbacks.
 * Each name goes through normaliseCode on the way, and an empty code means the name was rejected.
 */
#include "language_choice.h"

#include <cstdlib>

namespace lang {

namespace {
// Compares ASCII ranges directly, so the answer doesn't vary with the C locale as std::isalpha's
// can.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An ISO 639 code has two or three letters, a region two letters or three
// digits (419, Latin America); anything longer is not a language name.
constexpr std::size_t kLongestLanguage = 3;
constexpr std::size_t kLongestRegion = 3;

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// "C" and "POSIX" as the locale itself: the untranslated program. "C.UTF-8"
// is a locale of its own, as the C library names it, and lets LANGUAGE speak.
bool isUnlocalised(std::string_view name) {
    return name == "C" || name == "POSIX";
}
}  // namespace

// Drops the encoding and modifier, then fixes separator and case: "pt-br.UTF-8" becomes "pt_BR".
std::string normaliseCode(std::string_view name) {
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    if (isUnlocalised(base))
        return "";
    std::size_t split = base.find_first_of("_-");
    std::string_view language = base.substr(0, split);
    std::string_view region =
        split == std::string_view::npos ? std::string_view() : base.substr(split + 1);
    if (language.size() < 2 || language.size() > kLongestLanguage)
        return "";
    for (char c : language)
        if (!isLetter(c))
            return "";
    // Testing split rather than region rejects "de_", whose region is empty, yet lets plain "de"
    // through.
    if (split != std::string_view::npos && (region.size() < 2 || region.size() > kLongestRegion))
        return "";
    for (char c : region)
        if (!isLetter(c) && !(c >= '0' && c <= '9'))
            return "";
    std::string code;
    for (char c : language) code += lower(c);
    if (!region.empty()) {
        code += '_';
        for (char c : region) code += upper(c);
    }
    return code;
}

std::vector<std::string> splitLanguages(std::string_view list, char separator) {
    std::vector<std::string> languages;
    std::size_t at = 0;
    // at may equal the size, where substr still gives an empty piece; the next step passes the end
    // and stops the loop. Empty pieces, as in "de::fr", are dropped.
    while (at <= list.size()) {
        std::size_t end = list.find(separator, at);
        if (end == std::string_view::npos)
            end = list.size();
        std::string code = normaliseCode(list.substr(at, end - at));
        if (!code.empty())
            languages.push_back(code);
        at = end + 1;
    }
    return languages;
}

// The first non-empty of LC_ALL, LC_MESSAGES and LANG is the locale, and its language ranks after
// those of LANGUAGE: "fr:de" with es_ES.UTF-8 gives fr, de, es_ES.
std::vector<std::string> languagesFromEnvironment(const LocaleEnvironment& environment) {
    const std::optional<std::string>* locale = nullptr;
    for (const auto* variable : {&environment.lcAll, &environment.lcMessages, &environment.lang})
        if (*variable && !(*variable)->empty()) {
            locale = variable;
            break;
        }
    // The whole value is compared, before any suffix is cut, so only a bare "C" or "POSIX"
    // silences LANGUAGE.
    if (locale && isUnlocalised(**locale))
        return {};
    std::vector<std::string> languages;
    if (environment.language)
        languages = splitLanguages(*environment.language, ':');
    if (locale) {
        std::string code = normaliseCode(**locale);
        if (!code.empty())
            languages.push_back(code);
    }
    return languages;
}

LocaleEnvironment processEnvironment() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

bool isEnglish(std::string_view code) {
    return code == "en" || code.substr(0, 3) == "en_";
}

// Stops at English, since the untranslated text already serves it: pt_BR, en, de gives pt_BR, pt.
std::vector<std::string> catalogueNames(const std::vector<std::string>& languages) {
    std::vector<std::string> names;
    auto addOnce = [&](const std::string& name) {
        for (const auto& known : names)
            if (known == name)
                return;
        names.push_back(name);
    };
    for (const auto& language : languages) {
        if (isEnglish(language))
            break;
        addOnce(language);
        std::size_t split = language.find('_');
        if (split != std::string::npos)
            addOnce(language.substr(0, split));
    }
    return names;
}

}  // namespace lang
