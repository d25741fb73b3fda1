#pragma once
// A catalogue's plural rule: the C expression of its header's Plural-Forms
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"). Every operator
// gettext's own reader accepts is read: n, decimal numbers, ! * / % + - < <=
// > >= == != && || ?: and parentheses. Arithmetic is unsigned, as gettext's;
// a division by zero gives 0 instead of ending the program, and nesting is
// bounded so that a hostile rule cannot exhaust the stack. A header without
// a readable rule means English's: two forms, the second for every count but 1.
#include <optional>
#include <string_view>
#include <vector>

namespace lang {

class PluralRule {
public:
    PluralRule();  // English's rule

    // The rule of a header's Plural-Forms value; none when unreadable.
    static std::optional<PluralRule> parse(std::string_view pluralForms);

    unsigned long forms() const { return forms_; }
    // The index of the form for count, always below forms(): an index the
    // rule puts out of range means the first form, as gettext does.
    unsigned long formFor(unsigned long count) const;

    enum class Op {
        Count,
        Number,
        Not,
        Mul,
        Div,
        Mod,
        Add,
        Sub,
        Less,
        LessEq,
        Greater,
        GreaterEq,
        Equal,
        NotEqual,
        And,
        Or,
        Choose
    };

private:
    friend class PluralParser;
    struct Node {
        Op op;
        unsigned long value;  // Number's
        int a, b, c;          // operands, indices into nodes_; -1 when unused
    };
    unsigned long evaluate(int node, unsigned long count) const;

    unsigned long forms_;
    std::vector<Node> nodes_;
    int root_;
};

}  // namespace lang
