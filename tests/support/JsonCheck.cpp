/*
 * Checks JSON by recursive descent, moving one cursor over the text without building any values.
 * Value looks at the next byte and hands over to the reader for that kind, and objects and arrays
 * call Value again for what they hold. A reader that succeeds leaves the cursor just past what it
 * read; one that fails records a message and returns false, which every caller passes straight up.
 * The cursor therefore still stands where reading stopped when Document turns it into the reported
 * byte offset.
 */
#include "support/JsonCheck.h"

#include <cctype>

namespace cid::test {
namespace {

class Checker {
public:
    explicit Checker(std::string_view text) : s_(text) {}

    bool Document(std::string& error) {
        bool ok = Value(0);
        if (ok) {
            Space();
            // One value must fill the whole text apart from trailing whitespace, so "1 2" fails at
            // byte 2.
            ok = at_ == s_.size() || Fail("text after the value");
        }
        if (!ok) error = "at byte " + std::to_string(at_) + ": " + problem_;
        return ok;
    }

private:
    static constexpr int kDeepest = 256;

    // Returns false so that a reader can record the problem and give up in one statement; the
    // first message wins.
    bool Fail(const char* what) {
        if (problem_.empty()) problem_ = what;
        return false;
    }
    // Its constant true lets it end a reader or sit inside a condition, as in Number.
    bool Take() {
        ++at_;
        return true;
    }
    // Gives 0 at the end of the text, which a real zero byte gives too; String compares at_ with
    // the size to tell them apart. The unsigned result keeps std::isdigit defined for bytes above
    // 0x7F.
    unsigned char Peek() const { return at_ < s_.size() ? static_cast<unsigned char>(s_[at_]) : 0; }
    void Space() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
    }
    bool Literal(std::string_view word) {
        if (s_.substr(at_, word.size()) != word) return Fail("unknown literal");
        at_ += word.size();
        return true;
    }

    bool Value(int depth) {
        // Bounds the recursion, and so the stack used on hostile nesting: the outermost value has
        // depth 0, and a value inside 257 arrays is refused.
        if (depth > kDeepest) return Fail("nested too deeply");
        Space();
        switch (Peek()) {
            case '{': return Members(depth);
            case '[': return Elements(depth);
            case '"': return String();
            case 't': return Literal("true");
            case 'f': return Literal("false");
            case 'n': return Literal("null");
            default: return Number();
        }
    }

    bool Members(int depth) {
        ++at_;
        Space();
        // The empty object is accepted only here. After a comma the loop insists on a key, so
        // {"a":1,} fails.
        if (Peek() == '}') return Take();
        for (;;) {
            Space();
            if (Peek() != '"') return Fail("a key must be a string");
            if (!String()) return false;
            Space();
            if (Peek() != ':') return Fail("':' expected");
            ++at_;
            if (!Value(depth + 1)) return false;
            Space();
            if (Peek() == '}') return Take();
            if (Peek() != ',') return Fail("',' or '}' expected");
            ++at_;
        }
    }

    bool Elements(int depth) {
        ++at_;
        Space();
        if (Peek() == ']') return Take();
        for (;;) {
            // A trailing comma fails here: in [1,] Value passes the ']' to Number, which reports a
            // missing digit.
            if (!Value(depth + 1)) return false;
            Space();
            if (Peek() == ']') return Take();
            if (Peek() != ',') return Fail("',' or ']' expected");
            ++at_;
        }
    }

    bool Digits() {
        if (!std::isdigit(Peek())) return Fail("digit expected");
        while (std::isdigit(Peek())) ++at_;
        return true;
    }

    bool Number() {
        if (Peek() == '-') ++at_;
        // A leading zero stands alone: "01" is read as 0, and the 1 is then rejected by whoever
        // called Value.
        if (Peek() == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        if (Peek() == '.' && Take() && !Digits()) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return false;
        }
        return true;
    }

    bool String() {
        ++at_;
        for (;;) {
            const unsigned char c = Peek();
            // Must come before the control character test, or the 0 that Peek gives at the end
            // would be reported as one.
            if (at_ >= s_.size()) return Fail("unterminated string");
            if (c == '"') return Take();
            if (c < 0x20) return Fail("raw control character in a string");
            if (c == '\\') {
                if (!Escape()) return false;
            } else if (!Character()) {
                return false;
            }
        }
    }

    bool Escape() {
        ++at_;
        const unsigned char c = Peek();
        if (c == 'u') {
            for (int i = 1; i <= 4; ++i)
                if (at_ + i >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_ + i])))
                    return Fail("\\u needs four hex digits");
            // The cursor is still on the 'u', so this skips it and its four digits.
            at_ += 5;
            return true;
        }
        if (std::string_view("\"\\/bfnrt").find(static_cast<char>(c)) == std::string_view::npos || c == 0)
            return Fail("unknown escape");
        ++at_;
        return true;
    }

    // One UTF-8 character: shortest form, no surrogates, at most U+10FFFF.
    bool Character() {
        const unsigned char c = Peek();
        if (c < 0x80) return Take();
        int n = 0;
        // Only the second byte's range varies with the lead byte: E0 and F0 raise the floor to bar
        // overlong forms, ED lowers the ceiling to bar surrogates, F4 to stay within U+10FFFF. So
        // ED A0 80 fails, as A0 is above 9F.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return Fail("invalid UTF-8");
        }
        for (int i = 1; i < n; ++i) {
            // A sequence cut off by the end of the text reads as 0 here, which is below every
            // allowed range and fails.
            const unsigned char b = at_ + i < s_.size() ? static_cast<unsigned char>(s_[at_ + i]) : 0;
            if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return Fail("invalid UTF-8");
        }
        at_ += static_cast<std::size_t>(n);
        return true;
    }

    std::string_view s_;
    std::size_t at_ = 0;
    std::string problem_;
};

}  // namespace

bool IsValidJson(std::string_view text, std::string& error) { return Checker(text).Document(error); }

}  // namespace cid::test
