/*
 * Reads a Plural-Forms value into a small expression tree and evaluates it for a count.
 * PluralRule::parse cuts out the two fields, checks the number of forms, and lets PluralParser
 * append nodes to the rule's own vector; formFor then walks the tree from root_. Nodes name their
 * operands by index, not by pointer, so a rule can be copied or its vector can grow without
 * breaking the links. Limits on nesting and node count apply while parsing, which is why evaluate
 * needs none.
 */
#include "plural_rule.h"

#include <cctype>
#include <string>

namespace lang {

namespace {
// gettext's own catalogues use at most six forms; this leaves room while
// keeping a count read from a file small before it is used.
constexpr unsigned long kMostForms = 100;
// Deeper than any real rule (Arabic's nests about a dozen), shallow enough
// for any stack.
constexpr int kDeepestNesting = 64;
// A chain such as n+n+n... nests in the tree without parentheses; bounding
// the nodes bounds the evaluation's depth too.
constexpr std::size_t kMostNodes = 1000;
}  // namespace

// Recursive descent over C's precedence, lowest first:
// ?: || && == != < <= > >= + - * / % ! and primaries.
class PluralParser {
public:
    PluralParser(std::string_view text, std::vector<PluralRule::Node>& nodes)
        : text_(text), nodes_(nodes) {}

    // The root node, or -1 when the text is not one whole expression.
    int parseWhole() {
        // Text left over after a complete expression is refused here: "n 1" parses n and stops
        // before the 1.
        int root = conditional(0);
        skipSpace();
        return position_ == text_.size() ? root : -1;
    }

private:
    using Op = PluralRule::Op;

    void skipSpace() {
        while (position_ < text_.size() &&
               std::isspace(static_cast<unsigned char>(text_[position_])))
            ++position_;
    }
    bool take(std::string_view token) {
        skipSpace();
        if (text_.substr(position_, token.size()) != token)
            return false;
        position_ += token.size();
        return true;
    }
    int add(Op op, int a = -1, int b = -1, int c = -1, unsigned long value = 0) {
        // This one test passes on an operand's failure and enforces the node limit, so callers
        // need only look for a negative result.
        if (a == -2 || b == -2 || c == -2 || nodes_.size() >= kMostNodes)
            return -2;
        // Operands are added before the node that uses them, so their indices are always lower
        // than its own and the tree cannot contain a cycle.
        nodes_.push_back({op, value, a, b, c});
        return static_cast<int>(nodes_.size()) - 1;
    }
    // Failures travel up as -2 so that every level can tell them apart from
    // an unused operand.
    int conditional(int depth) {
        // Every parenthesis and every branch of ?: comes back through here one level deeper, so
        // this check bounds the parser's recursion.
        if (depth > kDeepestNesting)
            return -2;
        int test = logicalOr(depth);
        if (test < 0 || !take("?"))
            return test;
        int yes = conditional(depth + 1);
        if (yes < 0 || !take(":"))
            return -2;
        // Parsing the last branch as a conditional makes ?: group to the right: "a ? 0 : b ? 1 :
        // 2" reads as "a ? 0 : (b ? 1 : 2)".
        int no = conditional(depth + 1);
        return no < 0 ? -2 : add(Op::Choose, test, yes, no);
    }
    // Parses one precedence level: operands come from next, the level that binds tighter, and the
    // loop joins them to the left. "10-3-2" thus becomes (10-3)-2, which is 5, not 10-(3-2). A
    // failed operand makes left negative and ends the loop.
    template <typename Next>
    int binary(int depth, Next next, std::initializer_list<std::pair<std::string_view, Op>> ops) {
        int left = (this->*next)(depth);
        while (left >= 0) {
            bool found = false;
            for (const auto& [token, op] : ops) {
                // "<" must not take the first half of "<=", nor "!" of "!=".
                skipSpace();
                if (text_.substr(position_, token.size()) != token)
                    continue;
                if (token.size() == 1 && position_ + 1 < text_.size() &&
                    text_[position_ + 1] == '=' && (token == "<" || token == ">"))
                    continue;
                position_ += token.size();
                int right = (this->*next)(depth);
                left = right < 0 ? -2 : add(op, left, right);
                found = true;
                break;
            }
            if (!found)
                break;
        }
        return left;
    }
    int logicalOr(int depth) { return binary(depth, &PluralParser::logicalAnd, {{"||", Op::Or}}); }
    int logicalAnd(int depth) { return binary(depth, &PluralParser::equality, {{"&&", Op::And}}); }
    int equality(int depth) {
        return binary(depth, &PluralParser::relation, {{"==", Op::Equal}, {"!=", Op::NotEqual}});
    }
    int relation(int depth) {
        return binary(
            depth, &PluralParser::sum,
            {{"<=", Op::LessEq}, {">=", Op::GreaterEq}, {"<", Op::Less}, {">", Op::Greater}});
    }
    int sum(int depth) {
        return binary(depth, &PluralParser::product, {{"+", Op::Add}, {"-", Op::Sub}});
    }
    int product(int depth) {
        return binary(depth, &PluralParser::unary,
                      {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}});
    }
    int unary(int depth) {
        if (depth > kDeepestNesting)
            return -2;
        skipSpace();
        if (position_ < text_.size() && text_[position_] == '!' &&
            !(position_ + 1 < text_.size() && text_[position_ + 1] == '=')) {
            ++position_;
            // The depth grows with each "!", so a long run of them meets the nesting limit as
            // parentheses do.
            int operand = unary(depth + 1);
            return operand < 0 ? -2 : add(Op::Not, operand);
        }
        return primary(depth);
    }
    int primary(int depth) {
        skipSpace();
        if (take("(")) {
            int inner = conditional(depth + 1);
            return inner >= 0 && take(")") ? inner : -2;
        }
        // Takes a single letter; in "nx" the x is left over and parseWhole refuses the text.
        if (take("n"))
            return add(Op::Count);
        std::size_t start = position_;
        unsigned long value = 0;
        while (position_ < text_.size() &&
               std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            // Bounded before it is multiplied: a rule's numbers are small.
            if (value > 1000000000UL)
                return -2;
            value = value * 10 + static_cast<unsigned long>(text_[position_] - '0');
            ++position_;
        }
        // No digit read means that no operand stands here, as in "n+" or an empty expression.
        return position_ == start ? -2 : add(Op::Number, -1, -1, -1, value);
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::vector<PluralRule::Node>& nodes_;
};

// The tree for n != 1: node 0 is the count, node 1 the number 1, node 2 compares them. A count of
// 1 gives form 0; 0 and 5 give form 1.
PluralRule::PluralRule() : forms_(2) {
    // n != 1
    nodes_.push_back({Op::Count, 0, -1, -1, -1});
    nodes_.push_back({Op::Number, 1, -1, -1, -1});
    nodes_.push_back({Op::NotEqual, 0, 0, 1, -1});
    root_ = 2;
}

std::optional<PluralRule> PluralRule::parse(std::string_view pluralForms) {
    // "nplurals=N; plural=EXPR;" in either order, spaces allowed around both.
    auto valueOf = [&](std::string_view key) -> std::optional<std::string_view> {
        // "plural" also lies inside "nplurals": a key starts a word.
        std::size_t at = pluralForms.find(key);
        // In "nplurals=2; plural=n>1" the first "plural" is at index 1, after a letter, so the
        // search goes on to the one at index 12.
        while (at != std::string_view::npos && at > 0 &&
               std::isalpha(static_cast<unsigned char>(pluralForms[at - 1])))
            at = pluralForms.find(key, at + 1);
        if (at == std::string_view::npos)
            return std::nullopt;
        std::size_t start = at + key.size();
        while (start < pluralForms.size() && pluralForms[start] == ' ') ++start;
        if (start >= pluralForms.size() || pluralForms[start] != '=')
            return std::nullopt;
        std::size_t end = pluralForms.find(';', start);
        if (end == std::string_view::npos)
            end = pluralForms.size();
        // Only the first "=" after the key and the closing ";" are cut off; an "==" inside the
        // expression stays.
        return pluralForms.substr(start + 1, end - start - 1);
    };
    auto formsText = valueOf("nplurals");
    auto expression = valueOf("plural");
    if (!formsText || !expression)
        return std::nullopt;
    std::string digits(*formsText);
    unsigned long forms = 0;
    bool any = false;
    for (char c : digits) {
        if (c == ' ')
            continue;
        // Checking forms before it grows keeps it from overflowing on a long run of digits: it
        // never exceeds 1009 here, and the test after the loop refuses whatever is over the limit.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > kMostForms)
            return std::nullopt;
        forms = forms * 10 + static_cast<unsigned long>(c - '0');
        any = true;
    }
    // Zero forms is refused because formFor promises an index below forms_, and none would exist.
    if (!any || forms == 0 || forms > kMostForms)
        return std::nullopt;

    PluralRule rule;
    // The constructor has filled in English's nodes; they must go before the parser appends its
    // own.
    rule.nodes_.clear();
    rule.forms_ = forms;
    PluralParser parser(*expression, rule.nodes_);
    rule.root_ = parser.parseWhole();
    if (rule.root_ < 0)
        return std::nullopt;
    return rule;
}

unsigned long PluralRule::formFor(unsigned long count) const {
    unsigned long form = evaluate(root_, count);
    return form < forms_ ? form : 0;
}

// Walks the tree recursively; comparisons and logic give 0 or 1, as in C. For "n%10==1 &&
// n%100!=11 ? 0 : 1", a count of 21 leaves 1 and 21, so form 0; a count of 11 leaves 1 and 11, so
// form 1.
unsigned long PluralRule::evaluate(int node, unsigned long count) const {
    const Node& at = nodes_[static_cast<std::size_t>(node)];
    switch (at.op) {
        case Op::Count:
            return count;
        case Op::Number:
            return at.value;
        case Op::Not:
            return evaluate(at.a, count) == 0;
        case Op::Choose:
            return evaluate(at.a, count) != 0 ? evaluate(at.b, count) : evaluate(at.c, count);
        case Op::And:
            return evaluate(at.a, count) != 0 && evaluate(at.b, count) != 0;
        case Op::Or:
            return evaluate(at.a, count) != 0 || evaluate(at.b, count) != 0;
        // The remaining operators use both a and b. Those handled above must return first, as
        // their unused operands are -1 and no index into nodes_.
        default:
            break;
    }
    unsigned long left = evaluate(at.a, count);
    unsigned long right = evaluate(at.b, count);
    switch (at.op) {
        case Op::Mul:
            return left * right;
        case Op::Div:
            return right == 0 ? 0 : left / right;
        case Op::Mod:
            return right == 0 ? 0 : left % right;
        case Op::Add:
            return left + right;
        case Op::Sub:
            // Unsigned, so 1 - 2 wraps to the largest value; as a final result, formFor turns that
            // into form 0.
            return left - right;
        case Op::Less:
            return left < right;
        case Op::LessEq:
            return left <= right;
        case Op::Greater:
            return left > right;
        case Op::GreaterEq:
            return left >= right;
        case Op::Equal:
            return left == right;
        case Op::NotEqual:
            return left != right;
        default:
            return 0;
    }
}

}  // namespace lang
