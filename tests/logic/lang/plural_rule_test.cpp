#include "lang/plural_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RuleCase {
    const char* name;
    const char* pluralForms;
    unsigned long forms;
    std::vector<std::pair<unsigned long, unsigned long>> countToForm;
};

// The rules of the shipped languages, and of languages whose rules use the
// rest of the grammar (Arabic's six forms, Polish's, Japanese's one).
const RuleCase kRules[] = {
    {"English", "nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {1000000, 1}}},
    {"German", "nplurals=2; plural=n != 1;", 2, {{1, 0}, {21, 1}}},
    {"French", "nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}}},
    {"BrazilianPortuguese", "nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {3, 1}}},
    {"Spanish", "nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}}},
    {"Russian",
     "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
     "(n%100<10 || n%100>=20) ? 1 : 2);",
     3,
     {{0, 2},
      {1, 0},
      {2, 1},
      {4, 1},
      {5, 2},
      {11, 2},
      {12, 2},
      {14, 2},
      {21, 0},
      {22, 1},
      {25, 2},
      {101, 0},
      {111, 2},
      {4294967295UL, 2}}},
    {"Polish",
     "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<12 || n%100>14) ? 1 : 2);",
     3,
     {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {22, 1}}},
    {"Arabic",
     "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 "
     ": n%100>=11 ? 4 : 5;",
     6,
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}, {100, 5}, {102, 5}}},
    {"Japanese", "nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {7, 0}}},
    {"SpacesAndOrder", "  plural = !(n == 1) ;  nplurals = 2 ;", 2, {{1, 0}, {2, 1}}},
    {"ArithmeticAndNot",
     "nplurals=3; plural=!n ? 0 : (n*2-2)/2+0 < 1 ? 1 : 2;",
     3,
     {{0, 0}, {1, 1}, {2, 2}}},
    // Unsigned arithmetic, as gettext's: 0 - 1 is the largest count.
    {"UnsignedSubtraction", "nplurals=2; plural=n-1 > 5;", 2, {{0, 1}, {1, 0}, {7, 1}}},
    // A division by zero gives 0 instead of ending the program.
    {"DivisionByZero", "nplurals=2; plural=n/0 + n%0;", 2, {{0, 0}, {5, 0}}},
    // An index the rule puts out of range means the first form.
    {"OutOfRangeMeansFirst", "nplurals=2; plural=n;", 2, {{0, 0}, {1, 1}, {2, 0}, {99, 0}}},
};

class PluralRuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleCases, EachCountGetsItsForm) {
    const RuleCase& rule = GetParam();
    auto parsed = lang::PluralRule::parse(rule.pluralForms);
    ASSERT_TRUE(parsed) << rule.pluralForms;
    EXPECT_EQ(parsed->forms(), rule.forms);
    for (const auto& [count, form] : rule.countToForm)
        EXPECT_EQ(parsed->formFor(count), form) << "count " << count;
}

INSTANTIATE_TEST_SUITE_P(Languages, PluralRuleCases, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& rule) {
                             return std::string(rule.param.name);
                         });

TEST(PluralRuleTest, EnglishIsTheDefault) {
    lang::PluralRule english;
    EXPECT_EQ(english.forms(), 2u);
    EXPECT_EQ(english.formFor(1), 0u);
    EXPECT_EQ(english.formFor(0), 1u);
    EXPECT_EQ(english.formFor(2), 1u);
}

TEST(PluralRuleTest, UnreadableRulesAreRefused) {
    std::string deep =
        "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
    std::string deepNot = "nplurals=2; plural=" + std::string(200, '!') + "n;";
    std::string longChain = "nplurals=2; plural=n";
    for (int i = 0; i < 2000; ++i) longChain += "+n";
    longChain += ";";
    const std::vector<std::string> refused = {
        "",
        "plural=n != 1;",            // no count of forms
        "nplurals=2;",               // no rule
        "nplurals=0; plural=0;",     // no form at all
        "nplurals=1000; plural=0;",  // more forms than any language
        "nplurals=99999999999999999999; plural=0;",
        "nplurals=x; plural=0;",
        "nplurals=2; plural=n !=;",     // operand missing
        "nplurals=2; plural=(n != 1;",  // unclosed
        "nplurals=2; plural=n != 1);",  // closed twice
        "nplurals=2; plural=n ? 1;",    // half a choice
        "nplurals=2; plural=m != 1;",   // not the count's name
        "nplurals=2; plural=n | 1;",    // not an operator of the grammar
        "nplurals=2; plural=99999999999999999999;",
        deep,
        deepNot,
        longChain,
    };
    for (const auto& text : refused)
        EXPECT_FALSE(lang::PluralRule::parse(text)) << text.substr(0, 60);
}

}  // namespace
