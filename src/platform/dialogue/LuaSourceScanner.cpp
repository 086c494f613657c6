/*
 * Turns Lua text into a flat token list and finds global names in it by pattern, without building
 * a syntax tree. Both public calls run the Tokenizer first and return an empty list when it gives
 * up on an unfinished string or long comment. Locals then gathers the declared names of the whole
 * list, and Uses walks the tokens again, drops locals, fields, labels and table keys, and pairs
 * each name that is left with the index of the token after its keys. SelfJoins needs that index to
 * see whether an assignment follows.
 */
#include "platform/dialogue/LuaSourceScanner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>

namespace cid {
namespace {

// Keywords come out as Name too; IsName is what tells them apart.
enum class TokenType { Name, String, Number, Symbol };

struct Token {
    TokenType type;
    std::string text;  // a string's value, without quotes
    // Where the token starts, which matters for a string that spans several lines.
    int line;
};

constexpr std::array<std::string_view, 22> kKeywords{
    "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
    "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while",
};

bool IsKeyword(std::string_view s) {
    for (std::string_view k : kKeywords)
        if (s == k) return true;
    return false;
}

// Reads s_ once from front to back: i_ and line_ are not reset, so a second Run on the same object
// would find nothing more. Every branch of Run moves i_ on by at least one character, which is
// what ends its loop. Tokens own copies of their text and may outlive the source.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view s) : s_(s) {}

    std::optional<std::vector<Token>> Run() {
        std::vector<Token> tokens;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            // The casts to unsigned char are needed because the cctype functions are undefined for
            // negative values, which bytes of UTF-8 text can be where char is signed.
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (c == '\n') ++line_;
                ++i_;
            } else if (c == '-' && Peek(1) == '-') {
                // With the dashes skipped, the bracket test sees what directly follows them: --[[
                // opens a block comment, while -- [[ with a space between is an ordinary line
                // comment.
                i_ += 2;
                if (LongBracketLevel() >= 0) {
                    if (!LongString(nullptr)) return std::nullopt;
                } else {
                    while (i_ < s_.size() && s_[i_] != '\n') ++i_;
                }
            } else if (c == '"' || c == '\'') {
                const int line = line_;
                std::string value;
                if (!QuotedString(value)) return std::nullopt;
                tokens.push_back({TokenType::String, std::move(value), line});
            } else if (c == '[' && LongBracketLevel() >= 0) {
                const int line = line_;
                std::string value;
                if (!LongString(&value)) return std::nullopt;
                tokens.push_back({TokenType::String, std::move(value), line});
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                const std::size_t start = i_;
                while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_'))
                    ++i_;
                tokens.push_back({TokenType::Name, std::string(s_.substr(start, i_ - start)), line_});
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))) {
                const std::size_t start = i_;
                while (i_ < s_.size()) {
                    const char d = s_[i_];
                    // A sign belongs to the number only after an exponent letter: 1e-5 is one
                    // token, but 1-5 gives 1, - and 5.
                    if ((d == '+' || d == '-') && std::strchr("eEpP", s_[i_ - 1]))
                        ++i_;
                    else if (std::isalnum(static_cast<unsigned char>(d)) || d == '.')
                        ++i_;
                    else
                        break;
                }
                tokens.push_back({TokenType::Number, std::string(s_.substr(start, i_ - start)), line_});
            } else {
                // The first match wins, so "..." has to stand before "..", or it would be split
                // into ".." and ".". Anything not listed becomes a symbol of one character.
                static constexpr std::array<std::string_view, 10> kLong{
                    "...", "..", "==", "~=", "<=", ">=", "::", "//", "<<", ">>"};
                std::size_t length = 1;
                for (std::string_view op : kLong)
                    if (s_.substr(i_, op.size()) == op) {
                        length = op.size();
                        break;
                    }
                tokens.push_back({TokenType::Symbol, std::string(s_.substr(i_, length)), line_});
                i_ += length;
            }
        }
        return tokens;
    }

private:
    // Past the end this gives '\0', which equals none of the characters looked for, so callers
    // need no bounds check.
    char Peek(std::size_t ahead) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0'; }

    // At "[", "[=", "[==" ... followed by "[": the level; otherwise -1.
    int LongBracketLevel() const {
        if (Peek(0) != '[') return -1;
        // For "[==[" k stops at 3, the second bracket, which gives level 2. In a["x"] a quote
        // follows the bracket, so the result is -1 and "[" becomes a plain symbol.
        std::size_t k = 1;
        while (Peek(k) == '=') ++k;
        return Peek(k) == '[' ? static_cast<int>(k - 1) : -1;
    }

    // To be called only where LongBracketLevel() is 0 or more. A null value drops the text, as for
    // comments, but the lines inside are still counted, so later tokens keep their right line
    // numbers.
    bool LongString(std::string* value) {
        const int level = LongBracketLevel();
        i_ += static_cast<std::size_t>(level) + 2;
        // The closing bracket has the same level as the opening one: level 1 gives three '=' and
        // then "]=]", so a "]]" inside the text does not end it.
        std::string close(static_cast<std::size_t>(level) + 2, '=');
        close.front() = close.back() = ']';
        const std::size_t end = s_.find(close, i_);
        if (end == std::string_view::npos) return false;
        for (std::size_t k = i_; k < end; ++k)
            if (s_[k] == '\n') ++line_;
        if (value) value->assign(s_.substr(i_, end - i_));
        i_ = end + close.size();
        return true;
    }

    // Keeps simple escapes; keys that need others are not checked by name anyway.
    bool QuotedString(std::string& value) {
        const char quote = s_[i_++];
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == quote) return true;
            // A bare line break ends the scan as a failure; one after a backslash is handled below
            // and continues the string on the next line.
            if (c == '\n') return false;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            // The escaped character is taken here, past the quote test above, so \" adds a quote
            // instead of closing the string.
            const char e = s_[i_++];
            if (e == 'n')
                value += '\n';
            else if (e == 't')
                value += '\t';
            else
                value += e;
            if (e == '\n') ++line_;
        }
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
};

// An index past the end is simply no match, so the pattern tests below can look ahead freely. The
// type is compared too, since the string "=" has the same text as the symbol =.
bool Is(const std::vector<Token>& t, std::size_t i, std::string_view symbol) {
    return i < t.size() && t[i].type == TokenType::Symbol && t[i].text == symbol;
}
bool IsName(const std::vector<Token>& t, std::size_t i) {
    return i < t.size() && t[i].type == TokenType::Name && !IsKeyword(t[i].text);
}

// Decimal digits only: a key written 3.0 or 0x3 is left unread rather than misread.
std::optional<long long> WholeNumber(const std::string& text) {
    // Eighteen digits stay below the limit of long long, about 9.2e18, so stoll cannot throw for
    // size.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    return std::stoll(text);
}

std::set<std::string> Locals(const std::vector<Token>& t) {
    std::set<std::string> locals;
    // Reads names separated by commas from token i and stops at the first thing that does not fit,
    // such as "=", "in", ")" or "...".
    const auto nameList = [&](std::size_t i) {
        while (IsName(t, i)) {
            locals.insert(t[i].text);
            ++i;
            if (Is(t, i, "<")) i += 3;  // attribute: <const> or <close>
            if (!Is(t, i, ",")) break;
            ++i;
        }
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].type != TokenType::Name) continue;
        const std::string& word = t[i].text;
        if (word == "local") {
            // In "local function f(a)" this takes f; the next turn of the loop meets "function"
            // itself and takes a.
            if (i + 1 < t.size() && t[i + 1].text == "function")
                nameList(i + 2);
            else
                nameList(i + 1);
        } else if (word == "for") {
            nameList(i + 1);
        } else if (word == "function") {
            // Skips the function's own name, which may be dotted as in a.b(c); an anonymous
            // function has its "(" at once.
            std::size_t k = i + 1;
            while (k < t.size() && !Is(t, k, "(")) ++k;
            nameList(k + 1);
        }
    }
    return locals;
}

// The uses of globals, each with the index of the token after its keys.
std::vector<std::pair<LuaGlobalUse, std::size_t>> Uses(const std::vector<Token>& t) {
    const std::set<std::string> locals = Locals(t);
    std::vector<std::string> brackets;  // "(", "[" and "{" still open
    std::vector<std::pair<LuaGlobalUse, std::size_t>> uses;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].type == TokenType::Symbol) {
            const std::string& s = t[i].text;
            if (s == "(" || s == "[" || s == "{")
                brackets.push_back(s);
            else if ((s == ")" || s == "]" || s == "}") && !brackets.empty())
                brackets.pop_back();
            continue;
        }
        if (!IsName(t, i) || locals.count(t[i].text)) continue;
        // A name after a dot or colon is a field or method of something else, and one after "::"
        // is a label.
        if (i > 0 && (Is(t, i - 1, ".") || Is(t, i - 1, ":") || Is(t, i - 1, "::"))) continue;
        if (i > 0 && t[i - 1].type == TokenType::Name && t[i - 1].text == "goto") continue;
        if (i > 0 && Is(t, i - 1, "<") && Is(t, i + 1, ">")) continue;  // local x <const>
        // Only the innermost open bracket counts: in {f(x = 1)} the x stands in "(", not directly
        // in the table.
        const bool inTable = !brackets.empty() && brackets.back() == "{";
        if (inTable && Is(t, i + 1, "=") && (Is(t, i - 1, "{") || Is(t, i - 1, ",") || Is(t, i - 1, ";")))
            continue;  // a key in a table constructor

        LuaGlobalUse use{t[i].text, t[i].line, {}};
        // For Quest["Q"].Entry[3], k passes three tokens for ["Q"] and two for .Entry, which fills
        // both keys; the index step below then takes [3]. A key that is not a literal, as in
        // Actor[x], ends the walk early.
        std::size_t k = i + 1;
        while (use.keys.size() < 2) {
            if (Is(t, k, "[") && k + 2 < t.size() && t[k + 1].type == TokenType::String && Is(t, k + 2, "]")) {
                use.keys.push_back(t[k + 1].text);
                k += 3;
            } else if (Is(t, k, ".") && k + 1 < t.size() && t[k + 1].type == TokenType::Name) {
                use.keys.push_back(t[k + 1].text);
                k += 2;
            } else {
                break;
            }
        }
        if (!use.keys.empty() && Is(t, k, "[") && k + 2 < t.size() && t[k + 1].type == TokenType::Number &&
            Is(t, k + 2, "]")) {
            // If the number is not plain digits, k stays before the bracket, so an "=" behind it
            // is not taken for an assignment to this use.
            use.index = WholeNumber(t[k + 1].text);
            if (use.index) k += 3;
        }
        // Just for a bare name followed by one literal: f("a", "b") leaves textArgument empty
        // because no ")" follows the first string.
        if (use.keys.empty()) {
            if (Is(t, k, "(") && k + 2 < t.size() && t[k + 1].type == TokenType::String && Is(t, k + 2, ")"))
                use.textArgument = t[k + 1].text;
            else if (k < t.size() && t[k].type == TokenType::String)
                use.textArgument = t[k].text;
        }
        // The loop goes on from i + 1, not from k, so in Actor[x] the x is still examined as a use
        // of its own.
        uses.emplace_back(std::move(use), k);
    }
    return uses;
}

// The key count must fit exactly: Variable["Log"] is a value, while Actor["Player"] alone names a
// whole record.
bool IsDialogueValue(const LuaGlobalUse& use) {
    return (use.name == "Variable" && use.keys.size() == 1) ||
           ((use.name == "Actor" || use.name == "Item") && use.keys.size() == 2);
}

}  // namespace

std::vector<LuaGlobalUse> LuaSourceScanner::Globals(std::string_view source) {
    std::optional<std::vector<Token>> tokens = Tokenizer(source).Run();
    if (!tokens) return {};
    std::vector<LuaGlobalUse> uses;
    for (auto& [use, next] : Uses(*tokens)) uses.push_back(std::move(use));
    return uses;
}

std::vector<LuaGlobalUse> LuaSourceScanner::SelfJoins(std::string_view source) {
    std::optional<std::vector<Token>> tokens = Tokenizer(source).Run();
    if (!tokens) return {};
    const std::vector<Token>& t = *tokens;
    const std::vector<std::pair<LuaGlobalUse, std::size_t>> uses = Uses(t);
    std::vector<LuaGlobalUse> found;
    for (std::size_t u = 0; u < uses.size(); ++u) {
        const auto& [target, next] = uses[u];
        // "==" is a token of its own, so a comparison does not pass for an assignment.
        if (!IsDialogueValue(target) || !Is(t, next, "=")) continue;
        bool joins = false, readsItself = false;
        // In Variable["Log"] = Variable["Log"] .. "x" the target is use 0 and next is token 4, the
        // "=". The ".." at token 9 sets joins, and use 1, with the same name and keys, sets
        // readsItself. Both loops stop at the first item on another line, which works because
        // tokens and uses are in source order.
        for (std::size_t k = next + 1; k < t.size() && t[k].line == target.line; ++k) joins = joins || Is(t, k, "..");
        for (std::size_t v = u + 1; v < uses.size() && uses[v].first.line == target.line; ++v)
            readsItself = readsItself ||
                          (uses[v].first.name == target.name && uses[v].first.keys == target.keys);
        if (joins && readsItself) found.push_back(target);
    }
    return found;
}

}  // namespace cid
