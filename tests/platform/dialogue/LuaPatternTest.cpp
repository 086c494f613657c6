/*
 * Holds the sandbox's string functions to the answers of stock Lua. An expression is built as Lua
 * source, run first in a plain state with the standard libraries, then pasted with that answer
 * into a condition the sandbox must find true. A table of subjects, patterns and starts goes
 * through find, match, gsub and gmatch this way, while malformed patterns must fail and leave the
 * expected words in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <lua.hpp>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueTestDatabase.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// Every result of the call in `call` as one text, in Lua's own words.
constexpr std::string_view kShow = R"((function(...)
    local out = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        out[#out + 1] = type(v) .. ':' .. tostring(v)
    end
    return table.concat(out, '|')
end))";

// Level-two long brackets keep backslashes, quotes and percent signs as they are, so patterns need
// no escaping; the text must not contain ]==] or begin with a line break, which Lua drops.
std::string Quote(std::string_view text) { return fmt::format("[==[{}]==]", text); }

// What Lua's own string library answers, from a state with the standard libraries.
class Reference {
public:
    Reference() : lua_(luaL_newstate()) { luaL_openlibs(lua_); }
    ~Reference() { lua_close(lua_); }
    // A copy would close the same Lua state twice.
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // The expression must end in a string or number: lua_tostring gives null for other values, and
    // std::string cannot be built from null. The joined text of kShow meets this. Compile and run
    // failures alike come back as the word error.
    std::string Eval(const std::string& expression) {
        const std::string code = "return " + expression;
        if (luaL_loadstring(lua_, code.c_str()) != LUA_OK || lua_pcall(lua_, 0, 1, 0) != LUA_OK) {
            std::string error = lua_tostring(lua_, -1);
            lua_pop(lua_, 1);
            return "error";
        }
        // Copied before the pop, since Lua may free the string once it leaves the stack.
        std::string result = lua_tostring(lua_, -1);
        lua_pop(lua_, 1);
        return result;
    }

private:
    lua_State* lua_;
};

struct Case {
    const char* subject;
    const char* pattern;
    // Counts from 1, and from the end when negative: in hello world a start of 6 finds the o at 8,
    // while -3 starts at the r in 9 and finds none.
    int init = 1;
};

// Patterns of every kind the language has, with empty matches, anchors and starts.
const Case kCases[] = {
    {"hello world", "o"},           {"hello world", "o", 6},        {"hello world", "o", -3},
    {"hello world", "l+"},          {"hello world", "l*"},          {"hello world", "x*"},
    {"hello world", "^h"},          {"hello world", "^w"},          {"hello world", "d$"},
    {"hello world", "(o)(r)"},      {"hello world", "()ll()"},      {"hello world", "%w+"},
    {"hello world", "%s"},          {"hello world", "[aeiou]"},     {"hello world", "[^aeiou ]+"},
    {"key = value", "(%w+)%s*=%s*(%w+)"},                           {"  trim me  ", "^%s*(.-)%s*$"},
    {"f(a(b)c)d", "%b()"},          {"THE (quick) fox", "%f[%a]%a+"}, {"abcabc", "(abc)%1"},
    {"a.b.c", "%."},                {"a.b.c", ".", 0},              {"a-b-c", "[a-b]"},
    {"x]y", "[]]"},                 {"x^y", "[%^]"},                {"x-y", "[x-]"},
    {"aaab", "a-b"},                {"aaab", "a?a?b"},              {"", ""},
    {"", "x*"},                     {"abc", "", 4},                 {"abc", "", 10},
    {"12 ab 3.5", "%d+"},           {"Ção é", "[\xc3][\x80-\xbf]"}, {"$100", "%$(%d+)"},
    {"a,b,,c", "([^,]*)"},          {"one two", "%a+", -3},         {"x=1, y=2", "(%w)=(%w)"},
    {"hello", "l+", 4},             {"hello", "(h)(e)(l)(l)(o)"},  {"a+b", "a+b", 1},
};

class LuaPatternTest : public testing::Test {
protected:
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    Reference reference;

    // The sandbox's answer to `expression` is the reference's.
    void ExpectSame(const std::string& expression) {
        const std::string expected = reference.Eval(expression);
        // Stops a mistyped expression from passing as two matching failures. ASSERT returns from
        // this helper, not from the test, which goes on to its next case.
        ASSERT_NE(expected, "error") << expression;
        EXPECT_TRUE(system.Lua().EvaluateCondition(expression + " == " + Quote(expected), "test"))
            << expression << " should give " << expected;
    }
};

TEST_F(LuaPatternTest, FindMatchGsubAndGmatchAnswerAsLuaDoes) {
    for (const Case& c : kCases) {
        const std::string s = Quote(c.subject), p = Quote(c.pattern);
        ExpectSame(fmt::format("{}(string.find({}, {}, {}))", kShow, s, p, c.init));
        ExpectSame(fmt::format("{}(string.find({}, {}, {}, true))", kShow, s, p, c.init));
        ExpectSame(fmt::format("{}(string.match({}, {}, {}))", kShow, s, p, c.init));
        ExpectSame(fmt::format("{}(string.gsub({}, {}, '<%0>'))", kShow, s, p));
        // fmt gives percent signs no meaning, so Lua gets %%%% and writes two of them per match,
        // for at most 2 matches.
        ExpectSame(fmt::format("{}(string.gsub({}, {}, '%%%%', 2))", kShow, s, p));
        ExpectSame(fmt::format("{}(string.gsub({}, {}, function(a) return a == 'l' and 'L' end))", kShow, s, p));
        // A false value or a missing key keeps the match as it was, so l stays and o becomes 0;
        // the doubled braces are how fmt prints one.
        ExpectSame(fmt::format("{}(string.gsub({}, {}, {{o = 0, l = false}}))", kShow, s, p));
        ExpectSame(fmt::format("(function() local out = {{}} for a, b in string.gmatch({}, {}, {}) do "
                               "out[#out + 1] = {}(a, b) end return table.concat(out, ';') end)()",
                               s, p, c.init, kShow));
    }
    // Without captures %1 stands for the whole match, so abc becomes aabbcc.
    ExpectSame(fmt::format("{}(('abc'):gsub('%w', '%1%0'))", kShow));
    ExpectSame(fmt::format("{}(('hello world'):gsub('(o)', '[%1]'))", kShow));
    ExpectSame(fmt::format("{}(('abc'):rep(3, ', '))", kShow));
    ExpectSame(fmt::format("{}(('abc'):rep(1, ', '), ('x'):rep(0), ('x'):rep(-1))", kShow));
    // Source and target overlap: the result is 1, 1, 2, 3, which a copy from the low end up would
    // spoil by reading slots already overwritten.
    ExpectSame(fmt::format("{}(table.unpack(table.move({{1, 2, 3, 4}}, 1, 3, 2)))", kShow));
    ExpectSame(fmt::format("{}(table.unpack(table.move({{1, 2, 3, 4}}, 2, 4, 1)))", kShow));
    ExpectSame(fmt::format("{}(table.unpack(table.move({{1, 2}}, 1, 2, 3, {{9}})))", kShow));
}

TEST_F(LuaPatternTest, MalformedPatternsAreErrorsWithLuasWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"string.find('a', '%')", "malformed pattern (ends with '%')"},
        {"string.find('a', '[a')", "malformed pattern (missing ']')"},
        {"string.find('a', '(a')", "unfinished capture"},
        {"string.match('a', 'a)')", "invalid pattern capture"},
        {"string.find('aa', '(a)%2')", "invalid capture index %2"},
        {"string.find('a', '%b')", "missing arguments to '%b'"},
        {"string.find('a', '%fa')", "missing '[' after '%f' in pattern"},
        {"string.gsub('a', 'a', '%2')", "invalid capture index %2"},
        {"string.gsub('a', 'a', '%x')", "invalid use of '%' in replacement string"},
        {"string.gsub('a', 'a', {a = {}})", "invalid replacement value (a table)"},
        {"string.find(('a'):rep(300), ('(a)'):rep(33))", "too many captures"},
        {"string.match(('a'):rep(300), ('a?'):rep(250))", "pattern too complex"},
    };
    for (const auto& [code, message] : cases) {
        // With "or true" a call that merely finds nothing would hold, so false here means an error
        // was raised.
        EXPECT_FALSE(system.Lua().EvaluateCondition(std::string(code) + " or true", "test")) << code;
        EXPECT_TRUE(Log::Contains(message)) << code << " should say " << message;
    }
}

}  // namespace
}  // namespace cid
