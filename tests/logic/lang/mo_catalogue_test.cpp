/*
 * Checks the reader of compiled gettext catalogues against a sample in both byte orders, then
 * against copies of it damaged in memory. The intact files show which texts are found and which
 * plural form a count selects. The damage tests change the little-endian bytes through word and
 * putWord, which use the host's byte order, so their offsets and values assume a little-endian
 * host. A damaged catalogue must be refused as a whole, except that a bad plural rule only falls
 * back to the English one.
 */
#include "lang/mo_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "lang_test_support.h"

namespace {

using lang::MoCatalogue;

// Lets a test leave out the reason when it only cares about the result. The bytes are taken by
// value, so the caller's copy stays intact for further damage.
std::unique_ptr<MoCatalogue> parse(std::string bytes, std::string* why = nullptr) {
    std::string ignored;
    return MoCatalogue::parse(std::move(bytes), why ? why : &ignored);
}

// Copies bytes rather than casting the pointer, since an offset into the string need not be
// aligned. The caller must leave four bytes from the offset on.
void putWord(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(&bytes[at], &value, sizeof value);
}
std::uint32_t word(const std::string& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// Both byte orders msgfmt writes read the same.
class MoCatalogueOrders : public ::testing::TestWithParam<bool> {};

TEST_P(MoCatalogueOrders, ReadsWhatMsgfmtWrote) {
    std::string why;
    auto catalogue = parse(lang_test::sampleBytes(GetParam()), &why);
    ASSERT_TRUE(catalogue) << why;
    EXPECT_STREQ(catalogue->find("Play"), "Играть");
    EXPECT_STREQ(catalogue->find("Level %d of %d"), "Уровень %d из %d");
    // A fuzzy entry is left out by msgfmt, an untranslated one means none,
    // an entry with a context is not the text without one.
    EXPECT_EQ(catalogue->find("Pause"), nullptr);
    EXPECT_EQ(catalogue->find("Not translated"), nullptr);
    EXPECT_EQ(catalogue->find("Exit"), nullptr);
    // \4 is the byte that joins a context to its text in a catalogue key; even the full key finds
    // nothing here.
    EXPECT_EQ(catalogue->find("menu\4Exit"), nullptr);
    EXPECT_EQ(catalogue->find("No such text"), nullptr);
    // The empty text is the key of the catalogue's header, which must not come out as a
    // translation.
    EXPECT_EQ(catalogue->find(""), nullptr);
    EXPECT_EQ(catalogue->pluralRule().forms(), 3u);
}

TEST_P(MoCatalogueOrders, PluralFormsFollowTheCataloguesRule) {
    auto catalogue = parse(lang_test::sampleBytes(GetParam()));
    ASSERT_TRUE(catalogue);
    const std::pair<unsigned long, const char*> cases[] = {
        {0, "%d рыб"},  {1, "%d рыба"},  {2, "%d рыбы"},  {4, "%d рыбы"},  {5, "%d рыб"},
        {11, "%d рыб"}, {21, "%d рыба"}, {22, "%d рыбы"}, {111, "%d рыб"}, {4294967295UL, "%d рыб"},
    };
    // The last digits decide: 21 takes the form of 1, but 111 ends in 11 and takes that of 5.
    // 4294967295, the largest 32-bit count, ends in 95 and does too.
    for (const auto& [count, form] : cases)
        EXPECT_STREQ(catalogue->findPlural("%d fish", count), form) << count;
    EXPECT_EQ(catalogue->findPlural("Play but not plural", 2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, MoCatalogueOrders, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& order) {
                             return order.param ? "Big" : "Little";
                         });

// The big-endian file's magic number, read in the host's order, comes out with its four bytes
// reversed.
TEST(MoCatalogueTest, TheTwoByteOrdersDifferOnlyInOrder) {
    std::string little = lang_test::sampleBytes(false);
    std::string big = lang_test::sampleBytes(true);
    ASSERT_EQ(little.size(), big.size());
    EXPECT_EQ(word(little, 0), 0x950412deu);
    EXPECT_EQ(word(big, 0), 0xde120495u);
}

// Even the loss of the last byte must be noticed, as it is the NUL that ends the last translation.
TEST(MoCatalogueTest, EveryTruncationIsRefused) {
    std::string bytes = lang_test::sampleBytes();
    ASSERT_GT(bytes.size(), 100u);
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(parse(bytes.substr(0, length))) << "cut to " << length << " bytes";
}

TEST(MoCatalogueTest, DamagedHeadersAndTablesAreRefused) {
    const std::string good = lang_test::sampleBytes();
    ASSERT_TRUE(parse(good));
    // Header words 12 and 16 hold the offsets of the two tables. A table entry is 8 bytes, a
    // length and then an offset, so +8 and +12 below reach the second entry.
    const std::uint32_t originals = word(good, 12);
    const std::uint32_t translations = word(good, 16);
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Some values miss by little. A count of size / 8 fills the whole file by itself, leaving no
    // room for the header before the table; a table at size - 4 has half an entry left; a text at
    // the very end has no byte for its NUL.
    const Damage damages[] = {
        {"wrong magic", 0, 0x12345678u},
        {"a newer major revision", 4, 2u << 16},
        // Counts and offsets near 2^32 would wrap a 32-bit sum.
        {"a huge count of texts", 8, 0xffffffffu},
        {"a count just past the file", 8, static_cast<std::uint32_t>(good.size() / 8)},
        {"originals' table past the end", 12, 0xfffffff0u},
        {"translations' table past the end", 16, static_cast<std::uint32_t>(good.size() - 4)},
        {"a text's length past the end", originals + 8, 0xffffffffu},
        {"a text's offset past the end", originals + 12, 0xfffffffcu},
        {"a translation's offset at the very end", translations + 12,
         static_cast<std::uint32_t>(good.size())},
    };
    // Each case starts from a fresh copy, so a refusal can come only from the one word changed.
    for (const auto& damage : damages) {
        std::string bytes = good;
        putWord(bytes, damage.at, damage.value);
        std::string why;
        EXPECT_FALSE(parse(bytes, &why)) << damage.what;
        EXPECT_FALSE(why.empty()) << damage.what;
    }
}

TEST(MoCatalogueTest, ATextWithoutItsEndingIsRefused) {
    std::string bytes = lang_test::sampleBytes();
    // The NUL after the last translation of the table (msgfmt stores the
    // translations last).
    std::uint32_t count = word(bytes, 8);
    std::uint32_t translations = word(bytes, 16);
    // The last entry's offset plus its length gives the place of the NUL: a text of 4 bytes at 500
    // ends at 504. The assertion below confirms this before the byte is overwritten.
    std::size_t last = translations + (count - 1) * 8;
    std::size_t end = word(bytes, last + 4) + word(bytes, last);
    ASSERT_EQ(bytes[end], '\0');
    bytes[end] = 'x';
    EXPECT_FALSE(parse(bytes));
}

TEST(MoCatalogueTest, OnlyUtf8CataloguesAreRead) {
    std::string bytes = lang_test::sampleBytes();
    std::size_t at = bytes.find("charset=UTF-8");
    ASSERT_NE(at, std::string::npos);
    // Both strings are 13 bytes long, so no offset in the tables shifts and only the charset can
    // cause the refusal.
    bytes.replace(at, 13, "charset=CP866");
    std::string why;
    EXPECT_FALSE(parse(bytes, &why));
    EXPECT_NE(why.find("UTF-8"), std::string::npos);
}

TEST(MoCatalogueTest, AnUnreadablePluralRuleMeansEnglishs) {
    std::string bytes = lang_test::sampleBytes();
    std::size_t at = bytes.find("plural=(n%10==1");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 7] = '#';  // "plural=#n%10..." no longer reads
    auto catalogue = parse(bytes);
    ASSERT_TRUE(catalogue);
    // With two forms instead of three, 5 takes the second form, "рыбы", where the catalogue's own
    // rule would pick the third, "рыб".
    EXPECT_EQ(catalogue->pluralRule().forms(), 2u);
    EXPECT_STREQ(catalogue->findPlural("%d fish", 1), "%d рыба");
    EXPECT_STREQ(catalogue->findPlural("%d fish", 5), "%d рыбы");
}

}  // namespace
