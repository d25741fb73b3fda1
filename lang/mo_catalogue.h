#pragma once
// A compiled gettext catalogue (.mo), read from its bytes. Only what our
// catalogues use: plain and plural entries in UTF-8, the plural rule from the
// header. A damaged file is refused whole, never read past its end.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plural_rule.h"

namespace lang {

class MoCatalogue {
public:
    // Returns none, with the reason in *error, for bytes that are not a
    // well-formed catalogue in UTF-8.
    static std::unique_ptr<MoCatalogue> parse(std::string bytes, std::string* error);

    // The translation, or nullptr when the catalogue has none (an empty
    // translation counts as none, as gettext's). Pointers stay valid while
    // the catalogue lives.
    const char* find(std::string_view text) const;
    // The form for count, chosen by the catalogue's plural rule; nullptr
    // when the entry is missing or lacks that form.
    const char* findPlural(std::string_view one, unsigned long count) const;

    std::size_t size() const { return entries_.size(); }
    const PluralRule& pluralRule() const { return plural_; }

private:
    struct Entry {
        const char* translation;  // the forms, each ending in NUL
        std::size_t length;       // all forms with their NULs but the last
    };
    MoCatalogue() = default;

    std::string bytes_;
    std::unordered_map<std::string_view, Entry> entries_;
    PluralRule plural_;
};

}  // namespace lang
