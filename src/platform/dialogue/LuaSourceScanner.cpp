#include "platform/dialogue/LuaSourceScanner.h"

#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>

namespace cid {
namespace {

enum class TokenType { Name, String, Number, Symbol };

struct Token {
    TokenType type;
    std::string text;  // a string's value, without quotes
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

class Tokenizer {
public:
    explicit Tokenizer(std::string_view s) : m_s(s) {}

    std::optional<std::vector<Token>> Run() {
        std::vector<Token> tokens;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                if (c == '\n') ++m_line;
                ++m_i;
            } else if (c == '-' && Peek(1) == '-') {
                m_i += 2;
                if (LongBracketLevel() >= 0) {
                    if (!LongString(nullptr)) return std::nullopt;
                } else {
                    while (m_i < m_s.size() && m_s[m_i] != '\n') ++m_i;
                }
            } else if (c == '"' || c == '\'') {
                const int line = m_line;
                std::string value;
                if (!QuotedString(value)) return std::nullopt;
                tokens.push_back({TokenType::String, std::move(value), line});
            } else if (c == '[' && LongBracketLevel() >= 0) {
                const int line = m_line;
                std::string value;
                if (!LongString(&value)) return std::nullopt;
                tokens.push_back({TokenType::String, std::move(value), line});
            } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                const std::size_t start = m_i;
                while (m_i < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[m_i])) || m_s[m_i] == '_'))
                    ++m_i;
                tokens.push_back({TokenType::Name, std::string(m_s.substr(start, m_i - start)), m_line});
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))) {
                const std::size_t start = m_i;
                while (m_i < m_s.size()) {
                    const char d = m_s[m_i];
                    if ((d == '+' || d == '-') && std::strchr("eEpP", m_s[m_i - 1]))
                        ++m_i;
                    else if (std::isalnum(static_cast<unsigned char>(d)) || d == '.')
                        ++m_i;
                    else
                        break;
                }
                tokens.push_back({TokenType::Number, std::string(m_s.substr(start, m_i - start)), m_line});
            } else {
                static constexpr std::array<std::string_view, 10> kLong{
                    "...", "..", "==", "~=", "<=", ">=", "::", "//", "<<", ">>"};
                std::size_t length = 1;
                for (std::string_view op : kLong)
                    if (m_s.substr(m_i, op.size()) == op) {
                        length = op.size();
                        break;
                    }
                tokens.push_back({TokenType::Symbol, std::string(m_s.substr(m_i, length)), m_line});
                m_i += length;
            }
        }
        return tokens;
    }

private:
    char Peek(std::size_t ahead) const { return m_i + ahead < m_s.size() ? m_s[m_i + ahead] : '\0'; }

    // At "[", "[=", "[==" ... followed by "[": the level; otherwise -1.
    int LongBracketLevel() const {
        if (Peek(0) != '[') return -1;
        std::size_t k = 1;
        while (Peek(k) == '=') ++k;
        return Peek(k) == '[' ? static_cast<int>(k - 1) : -1;
    }

    bool LongString(std::string* value) {
        const int level = LongBracketLevel();
        m_i += static_cast<std::size_t>(level) + 2;
        std::string close(static_cast<std::size_t>(level) + 2, '=');
        close.front() = close.back() = ']';
        const std::size_t end = m_s.find(close, m_i);
        if (end == std::string_view::npos) return false;
        for (std::size_t k = m_i; k < end; ++k)
            if (m_s[k] == '\n') ++m_line;
        if (value) value->assign(m_s.substr(m_i, end - m_i));
        m_i = end + close.size();
        return true;
    }

    // Keeps simple escapes; keys that need others are not checked by name anyway.
    bool QuotedString(std::string& value) {
        const char quote = m_s[m_i++];
        while (m_i < m_s.size()) {
            const char c = m_s[m_i++];
            if (c == quote) return true;
            if (c == '\n') return false;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (m_i >= m_s.size()) return false;
            const char e = m_s[m_i++];
            if (e == 'n')
                value += '\n';
            else if (e == 't')
                value += '\t';
            else
                value += e;
            if (e == '\n') ++m_line;
        }
        return false;
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    int m_line = 1;
};

bool Is(const std::vector<Token>& t, std::size_t i, std::string_view symbol) {
    return i < t.size() && t[i].type == TokenType::Symbol && t[i].text == symbol;
}
bool IsName(const std::vector<Token>& t, std::size_t i) {
    return i < t.size() && t[i].type == TokenType::Name && !IsKeyword(t[i].text);
}

std::set<std::string> Locals(const std::vector<Token>& t) {
    std::set<std::string> locals;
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
            if (i + 1 < t.size() && t[i + 1].text == "function")
                nameList(i + 2);
            else
                nameList(i + 1);
        } else if (word == "for") {
            nameList(i + 1);
        } else if (word == "function") {
            std::size_t k = i + 1;
            while (k < t.size() && !Is(t, k, "(")) ++k;
            nameList(k + 1);
        }
    }
    return locals;
}

}  // namespace

std::vector<LuaGlobalUse> LuaSourceScanner::Globals(std::string_view source) {
    std::optional<std::vector<Token>> tokens = Tokenizer(source).Run();
    if (!tokens) return {};
    const std::vector<Token>& t = *tokens;
    const std::set<std::string> locals = Locals(t);
    std::vector<std::string> brackets;  // "(", "[" and "{" still open
    std::vector<LuaGlobalUse> uses;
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
        if (i > 0 && (Is(t, i - 1, ".") || Is(t, i - 1, ":") || Is(t, i - 1, "::"))) continue;
        if (i > 0 && t[i - 1].type == TokenType::Name && t[i - 1].text == "goto") continue;
        if (i > 0 && Is(t, i - 1, "<") && Is(t, i + 1, ">")) continue;  // local x <const>
        const bool inTable = !brackets.empty() && brackets.back() == "{";
        if (inTable && Is(t, i + 1, "=") && (Is(t, i - 1, "{") || Is(t, i - 1, ",") || Is(t, i - 1, ";")))
            continue;  // a key in a table constructor

        LuaGlobalUse use{t[i].text, t[i].line, {}};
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
        uses.push_back(std::move(use));
    }
    return uses;
}

}  // namespace cid
