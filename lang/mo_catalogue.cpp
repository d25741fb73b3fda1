/*
 * Turns the bytes of a compiled gettext catalogue into a lookup table. parse checks the header and
 * both string tables, files each original with its translation, and takes the charset and plural
 * rule from the entry whose original is empty. Texts are not copied out: keys and translations
 * point into the bytes the catalogue owns, and find and findPlural return pointers into that same
 * buffer. Each string is checked to end in NUL, so lookups can treat it as a C string.
 */
#include "mo_catalogue.h"

#include <cstdint>
#include <cstring>

namespace lang {

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kTableEntryBytes = 8;
// Revisions 0 and 1 share the tables read here (1 adds system-dependent
// strings, which msgfmt writes only for <inttypes.h> macros we never use).
constexpr std::uint32_t kNewestMajorRevision = 1;
// The separator between a context and its text ("ctx\4text").
constexpr char kContextSeparator = '\4';

std::uint32_t swap32(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// Reads numbers and strings in place. It holds a reference, so the bytes must outlive it, and word
// checks no range: the caller must know that four bytes exist at that offset.
class Reader {
public:
    Reader(const std::string& bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    std::uint32_t word(std::size_t at) const {
        std::uint32_t v;
        std::memcpy(&v, bytes_.data() + at, sizeof v);
        return swapped_ ? swap32(v) : v;
    }
    // A table entry's string: its length and offset inside the file, with
    // the NUL after it there too.
    bool string(std::size_t entryAt, std::string_view* out) const {
        std::uint64_t length = word(entryAt);
        std::uint64_t offset = word(entryAt + 4);
        // length must stay strictly below the bytes left, so that the NUL test reads inside the
        // file. In a 100-byte file, a string at offset 90 may have at most 9 bytes, its NUL being
        // byte 99.
        if (offset > bytes_.size() || length >= bytes_.size() - offset ||
            bytes_[offset + length] != '\0')
            return false;
        *out = std::string_view(bytes_.data() + offset, length);
        return true;
    }

private:
    const std::string& bytes_;
    bool swapped_;
};

// The value of one header field ("Plural-Forms: ...\n").
std::string_view headerField(std::string_view header, std::string_view name) {
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view line = header.substr(at, end - at);
        // The colon test keeps a longer field name with the same beginning from matching. The
        // value returned keeps its leading space.
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':')
            return line.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

bool isUtf8Charset(std::string_view contentType) {
    std::size_t at = contentType.find("charset=");
    if (at == std::string_view::npos)
        return true;  // msgfmt's own default is UTF-8 for our files
    std::string charset(contentType.substr(at + 8));
    while (!charset.empty() && (charset.back() == ' ' || charset.back() == '\r'))
        charset.pop_back();
    // Upper case makes the comparison accept "utf-8" too. CHARSET is the placeholder xgettext
    // leaves in a template.
    for (char& c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return charset == "UTF-8" || charset == "ASCII" || charset == "CHARSET";
}
}  // namespace

std::unique_ptr<MoCatalogue> MoCatalogue::parse(std::string bytes, std::string* error) {
    auto fail = [&](const char* why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (bytes.size() < kHeaderBytes)
        return fail("too short for a catalogue's header");
    std::uint32_t magic;
    std::memcpy(&magic, bytes.data(), sizeof magic);
    if (magic != kMagic && magic != kMagicSwapped)
        return fail("not a compiled catalogue (wrong magic number)");

    std::unique_ptr<MoCatalogue> catalogue(new MoCatalogue());
    // Moved in before any view is taken: the entries refer to this buffer, which must not change
    // afterwards.
    catalogue->bytes_ = std::move(bytes);
    const std::string& data = catalogue->bytes_;
    Reader reader(data, magic == kMagicSwapped);
    if ((reader.word(4) >> 16) > kNewestMajorRevision)
        return fail("a catalogue revision this reader does not know");
    // Every count and offset is bounded by the file's size before it is
    // multiplied or added, in 64 bits.
    std::uint64_t count = reader.word(8);
    std::uint64_t originals = reader.word(12);
    std::uint64_t translations = reader.word(16);
    std::uint64_t tableBytes = count * kTableEntryBytes;
    // Both offsets are compared with the size before being subtracted from it; otherwise the
    // unsigned difference could wrap to a huge number and let a bad table pass.
    if (count > data.size() / kTableEntryBytes || originals > data.size() ||
        translations > data.size() || tableBytes > data.size() - originals ||
        tableBytes > data.size() - translations)
        return fail("its tables run past the end of the file");

    std::string_view header;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!reader.string(originals + i * kTableEntryBytes, &original) ||
            !reader.string(translations + i * kTableEntryBytes, &translation))
            return fail("a text runs past the end of the file");
        if (original.empty()) {
            header = translation;
            continue;
        }
        if (translation.empty())
            continue;
        // A plural entry's key is its singular: the original is
        // "one\0many", its translation the forms separated by NULs.
        std::string_view key = original.substr(0, original.find('\0'));
        // The length covers all the plural forms, for findPlural to walk. A repeated key keeps its
        // last entry.
        catalogue->entries_[key] = Entry{translation.data(), translation.size()};
    }
    if (!isUtf8Charset(headerField(header, "Content-Type")))
        return fail("not in UTF-8");
    std::string_view pluralForms = headerField(header, "Plural-Forms");
    if (!pluralForms.empty()) {
        // An unreadable rule does not refuse the catalogue: plural_ keeps English's rule.
        auto rule = PluralRule::parse(pluralForms);
        if (rule)
            catalogue->plural_ = *rule;
    }
    return catalogue;
}

const char* MoCatalogue::find(std::string_view text) const {
    if (text.find(kContextSeparator) != std::string_view::npos)
        return nullptr;
    auto it = entries_.find(text);
    return it == entries_.end() ? nullptr : it->second.translation;
}

const char* MoCatalogue::findPlural(std::string_view one, unsigned long count) const {
    auto it = entries_.find(one);
    if (it == entries_.end())
        return nullptr;
    unsigned long form = plural_.formFor(count);
    const char* at = it->second.translation;
    const char* end = at + it->second.length;
    // Each step skips one form and its NUL. For "a\0bc\0d", length 6, form 2 starts at byte 5;
    // form 3 would start at byte 7, past the end, so the entry lacks it.
    for (unsigned long i = 0; i < form; ++i) {
        at += std::strlen(at) + 1;
        if (at > end)
            return nullptr;
    }
    return *at != '\0' ? at : nullptr;
}

}  // namespace lang
