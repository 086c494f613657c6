/*
 * Puts versions of Lua's pattern functions, string.rep, table.move and math.random in place of the
 * standard ones, so that long work inside one C call is bounded by the sandbox's limits. The
 * pattern functions build a LuaPattern with the steps and deadline left, run it through Attempt,
 * which turns its exceptions into an Outcome, and then call Settle, which charges the steps and
 * raises the Lua error. string.rep and table.move check their size before they start. Errors leave
 * by Lua's own jump, so the order of these calls matters.
 */
#include "platform/dialogue/LuaBoundedLibrary.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "platform/dialogue/LuaPattern.h"
#include "platform/dialogue/LuaSandbox.h"
#include "platform/random/Random.h"

namespace cid {
namespace {

// Lua errors jump over C++ frames: the functions below raise them only where no object
// with a destructor is alive, so a matcher's failure is carried out of its try block in
// this plain record first.
struct Outcome {
    enum Kind { Ok, Malformed, OverBudget } kind = Ok;
    char message[64] = {};
};

// The view points into a string Lua owns, so it holds only while that value stays on the stack.
// The length comes from Lua, so zero bytes inside the text are kept.
std::string_view CheckText(lua_State* L, int index) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, index, &size);
    return {text, size};
}

// Lua's reading of a start position: negative counts from the end, 0 is 1.
std::size_t StartPosition(lua_Integer position, std::size_t length) {
    if (position > 0) return static_cast<std::size_t>(position);
    if (position == 0) return 1;
    // With length 5, -1 gives 5 - 1 + 1 = 5 and -5 gives 1; anything lower is held at 1. A
    // positive start is not capped, so callers must test it against the length.
    if (position < -static_cast<lua_Integer>(length)) return 1;
    return static_cast<std::size_t>(static_cast<lua_Integer>(length) + position + 1);
}

LuaPattern MakePattern(lua_State* L, std::string_view subject, std::string_view pattern) {
    // The allowance is what is left at this moment, so a matcher made before other spending would
    // hold an outdated one.
    LuaSandbox& sandbox = LuaSandbox::From(L);
    return LuaPattern(subject, pattern, sandbox.StepsLeft(), sandbox.Deadline());
}

// Runs one match attempt; on failure fills `outcome` and gives nullptr.
const char* Attempt(LuaPattern& matcher, const char* s, const char* p, Outcome& outcome) {
    // One matcher serves many start positions, so it is reset before each attempt.
    matcher.Reset();
    try {
        return matcher.Match(s, p);
    } catch (const LuaPattern::Malformed& error) {
        outcome.kind = Outcome::Malformed;
        // The message is copied because the exception object ends with the handler, while the
        // outcome must last until Settle.
        std::memcpy(outcome.message, error.message, sizeof outcome.message);
    } catch (const LuaPattern::OutOfBudget&) {
        outcome.kind = Outcome::OverBudget;
    }
    return nullptr;
}

// Charges the steps used and raises the error the outcome holds, if any.
void Settle(lua_State* L, const LuaPattern& matcher, const Outcome& outcome) {
    LuaSandbox& sandbox = LuaSandbox::From(L);
    // Charged before any error is raised, since luaL_error does not return.
    sandbox.Spend(matcher.StepsUsed());
    if (outcome.kind == Outcome::Malformed) luaL_error(L, "%s", outcome.message);
    if (outcome.kind == Outcome::OverBudget) LuaSandbox::RaiseOverBudget(L);
}

void PushCapture(lua_State* L, const LuaPattern& m, int i, const char* s, const char* e) {
    // `i` counts from 0. A pattern without captures treats its whole match as the first, so "%1"
    // works there, while "%2" arrives as i = 1 and fails with "invalid capture index %2".
    if (i >= m.Captures()) {
        if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
        return;
    }
    const LuaPattern::Capture& c = m.CaptureAt(i);
    if (c.length == LuaPattern::kUnfinished) luaL_error(L, "unfinished capture");
    // A position capture gives a place, counted from 1 as in Lua, instead of a text.
    if (c.length == LuaPattern::kPosition)
        lua_pushinteger(L, static_cast<lua_Integer>(c.start - m.SubjectBegin() + 1));
    else
        lua_pushlstring(L, c.start, static_cast<std::size_t>(c.length));
}

// The captures, or the whole match when there are none and `s` is given.
int PushCaptures(lua_State* L, const LuaPattern& m, const char* s, const char* e) {
    const int count = m.Captures() == 0 && s ? 1 : m.Captures();
    // Lua guarantees a C function only a limited number of free stack slots, so room is asked for
    // before pushing.
    luaL_checkstack(L, count, "too many captures");
    for (int i = 0; i < count; ++i) PushCapture(L, m, i, s, e);
    return count;
}

// A plain search that counts its comparisons like the matcher counts its steps.
const char* PlainFind(lua_State* L, std::string_view subject, std::string_view needle) {
    if (needle.empty()) return subject.data();
    if (needle.size() > subject.size()) return nullptr;
    LuaSandbox& sandbox = LuaSandbox::From(L);
    const std::uint64_t allowed = sandbox.StepsLeft();
    std::uint64_t used = 0;
    const char* found = nullptr;
    for (std::size_t at = 0; at + needle.size() <= subject.size() && !found; ++at) {
        // Jumps to the next place where the first byte occurs, looking only at starts where the
        // needle still fits: for 10 bytes and a needle of 3 there are 10 - 3 + 1 = 8 of them.
        const void* first = std::memchr(subject.data() + at, needle[0], subject.size() - needle.size() + 1 - at);
        if (!first) break;
        at = static_cast<std::size_t>(static_cast<const char*>(first) - subject.data());
        // Longer comparisons cost more: a needle of 40 bytes is charged 1 + 40 / 16 = 3.
        used += 1 + needle.size() / 16;
        if (std::memcmp(subject.data() + at, needle.data(), needle.size()) == 0) found = subject.data() + at;
        if (used > allowed) break;
    }
    sandbox.Spend(used);
    if (used > allowed) LuaSandbox::RaiseOverBudget(L);
    return found;
}

int FindOrMatch(lua_State* L, bool find) {
    const std::string_view subject = CheckText(L, 1);
    std::string_view pattern = CheckText(L, 2);
    const std::size_t init = StartPosition(luaL_optinteger(L, 3, 1), subject.size());
    // One past the end is still allowed, because an empty match can stand there: in "abc" a start
    // of 4 is tried and 5 gives nil.
    if (init > subject.size() + 1) {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || LuaPattern::IsPlain(pattern))) {
        // The search begins at `init`, but `at` is measured from the start of the subject: "l" in
        // "hello" from 4 gives 4 and 4.
        const char* at = PlainFind(L, subject.substr(init - 1), pattern);
        if (!at) {
            lua_pushnil(L);
            return 1;
        }
        lua_pushinteger(L, static_cast<lua_Integer>(at - subject.data() + 1));
        lua_pushinteger(L, static_cast<lua_Integer>(at - subject.data() + pattern.size()));
        return 2;
    }
    // The '^' is taken off the pattern and kept as a flag, which limits the loop below to one
    // attempt.
    const bool anchor = !pattern.empty() && pattern[0] == '^';
    if (anchor) pattern.remove_prefix(1);
    LuaPattern matcher = MakePattern(L, subject, pattern);
    Outcome outcome;
    const char* s = subject.data() + init - 1;
    const char* end = nullptr;
    for (;;) {
        end = Attempt(matcher, s, pattern.data(), outcome);
        // The end is tested after the attempt, so the empty rest of the subject gets its try and
        // `s` never moves beyond it.
        if (end || outcome.kind != Outcome::Ok || anchor || s >= matcher.SubjectEnd()) break;
        ++s;
    }
    // A failed attempt also gives a null `end`, so the error must be raised here before null is
    // read as "no match".
    Settle(L, matcher, outcome);
    if (!end) {
        lua_pushnil(L);
        return 1;
    }
    if (!find) return PushCaptures(L, matcher, s, end);
    // `end` is exclusive and counted from 0, which equals the inclusive last position in Lua: "ll"
    // in "hello" spans 2 to 4 and gives 3 and 4.
    lua_pushinteger(L, static_cast<lua_Integer>(s - subject.data() + 1));
    lua_pushinteger(L, static_cast<lua_Integer>(end - subject.data()));
    // With a null `s` a pattern without captures adds nothing after the two positions.
    return PushCaptures(L, matcher, nullptr, nullptr) + 2;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchText(lua_State* L) { return FindOrMatch(L, false); }

// The iterator gmatch returns: upvalues are the subject, the pattern and the state.
struct MatchState {
    std::size_t position;     // where the next attempt starts
    std::ptrdiff_t previous;  // where the last match ended, or -1
};

int NextMatch(lua_State* L) {
    std::size_t size = 0;
    const char* text = lua_tolstring(L, lua_upvalueindex(1), &size);
    const std::string_view subject(text, size);
    std::size_t patternSize = 0;
    const char* patternText = lua_tolstring(L, lua_upvalueindex(2), &patternSize);
    auto* state = static_cast<MatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
    // Built anew on every call, as the loop body between two calls may have spent from the budget.
    LuaPattern matcher = MakePattern(L, subject, {patternText, patternSize});
    Outcome outcome;
    for (std::size_t at = state->position; at <= subject.size(); ++at) {
        const char* s = subject.data() + at;
        const char* end = Attempt(matcher, s, patternText, outcome);
        if (outcome.kind != Outcome::Ok) break;
        // A match ending where the last one ended is passed over. On "abc", "%a*" first takes all
        // three letters; the empty match then found at 3 also ends at 3 and is refused, so the
        // iteration ends.
        if (end && end - subject.data() != state->previous) {
            state->position = static_cast<std::size_t>(end - subject.data());
            state->previous = end - subject.data();
            Settle(L, matcher, outcome);
            return PushCaptures(L, matcher, s, end);
        }
    }
    Settle(L, matcher, outcome);
    // Puts the start beyond the end, so a further call skips the loop and again returns nothing.
    state->position = subject.size() + 1;
    return 0;
}

int GMatch(lua_State* L) {
    const std::string_view subject = CheckText(L, 1);
    // Called for its check alone; it also turns a number into a string in place, so the iterator
    // finds a string in its upvalue.
    CheckText(L, 2);
    // Past the end there is nothing to match, not even an empty text.
    const std::size_t start = StartPosition(luaL_optinteger(L, 3, 1), subject.size()) - 1;
    // Drops the optional start, leaving subject and pattern; with the state pushed next, the three
    // are in the order NextMatch expects.
    lua_settop(L, 2);
    auto* state = static_cast<MatchState*>(lua_newuserdatauv(L, sizeof(MatchState), 0));
    *state = {start > subject.size() ? subject.size() + 1 : start, -1};
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

void AddReplacementText(lua_State* L, luaL_Buffer& buffer, const LuaPattern& m, const char* s, const char* e) {
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 3, &size);
    const char* end = text + size;
    for (const char* p = text; p < end; ++p) {
        if (*p != '%') {
            luaL_addchar(&buffer, *p);
            continue;
        }
        // The character after '%' decides: "%%" writes one '%', "%0" the whole match, "%1" to "%9"
        // a capture. Any other, or a '%' at the end, is an error.
        ++p;
        if (p < end && *p == '%') {
            luaL_addchar(&buffer, '%');
        } else if (p < end && *p >= '0' && *p <= '9') {
            if (*p == '0') {
                luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
            } else {
                PushCapture(L, m, *p - '1', s, e);
                // A position capture is an integer, so a text form is pushed and the original
                // removed from under it. luaL_addvalue needs just that one value on top, as the
                // buffer may keep its own slot on the stack.
                luaL_tolstring(L, -1, nullptr);
                lua_remove(L, -2);
                luaL_addvalue(&buffer);
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", '%');
        }
    }
}

// Adds what replaces the match from `s` to `e`; false when the original stays.
bool AddReplacement(lua_State* L, luaL_Buffer& buffer, const LuaPattern& m, const char* s, const char* e,
                    int kind) {
    if (kind == LUA_TNUMBER || kind == LUA_TSTRING) {
        AddReplacementText(L, buffer, m, s, e);
        return true;
    }
    // A function receives all captures, or the whole match if there are none; a table is indexed
    // with the first capture only.
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int n = PushCaptures(L, m, s, e);
        lua_call(L, n, 1);
    } else {
        PushCapture(L, m, 0, s, e);
        lua_gettable(L, 3);
    }
    // nil or false keeps the matched text. The value is popped first, because the buffer needs the
    // stack as it left it.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) return luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(&buffer);
    return true;
}

int GSub(lua_State* L) {
    const std::string_view subject = CheckText(L, 1);
    std::string_view pattern = CheckText(L, 2);
    const int kind = lua_type(L, 3);
    // The default limit is length + 1, the most matches there can be: an empty pattern matches
    // "abc" at 4 places.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(subject.size()) + 1);
    luaL_argexpected(L, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
                     3, "string/function/table");
    const bool anchor = !pattern.empty() && pattern[0] == '^';
    if (anchor) pattern.remove_prefix(1);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    LuaPattern matcher = MakePattern(L, subject, pattern);
    Outcome outcome;
    const char* s = subject.data();
    const char* previous = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        const char* end = Attempt(matcher, s, pattern.data(), outcome);
        if (outcome.kind != Outcome::Ok) break;
        // As in NextMatch, an empty match right after the previous one does not count: replacing
        // "%w*" by "x" in "abc" gives "x" with a count of 1.
        if (end && end != previous) {
            ++count;
            // A replacement function runs Lua, which spends from the budget on its own.
            LuaSandbox::From(L).Spend(matcher.StepsUsed());
            changed = AddReplacement(L, buffer, matcher, s, end, kind) || changed;
            // The old matcher's steps are already charged and the replacement may have spent more,
            // so a new one takes the current allowance. It also keeps Settle from charging the old
            // steps twice.
            matcher = MakePattern(L, subject, pattern);
            s = previous = end;
        } else if (s < matcher.SubjectEnd()) {
            // Nothing matched here, so one character is copied and the next place is tried.
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchor) break;
    }
    Settle(L, matcher, outcome);
    // If no match was replaced, the original string is returned; the count still includes matches
    // whose text was kept.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        // Copies what lies after the last place handled, which is left over when the limit or the
        // anchor ended the loop.
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(subject.data() + subject.size() - s));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(L, count);
    return 2;
}

int Rep(lua_State* L) {
    const std::string_view text = CheckText(L, 1);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const std::string_view separator = lua_isnoneornil(L, 3) ? std::string_view() : CheckText(L, 3);
    const std::size_t unit = text.size() + separator.size();
    // Leaving here when both texts are empty also keeps `unit` from being 0 in the division below.
    if (n <= 0 || unit == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const std::size_t most = LuaSandbox::From(L).Limits().memoryBytes;
    // Dividing the limit avoids the overflow that n * unit could cause, so the product below is
    // within the limit.
    if (static_cast<lua_Unsigned>(n) > most / unit) return luaL_error(L, "resulting string too large");
    // The last text has no separator after it: "ab" three times with "," is 3 * 3 - 1 = 8 bytes.
    const std::size_t total = static_cast<std::size_t>(n) * unit - separator.size();
    luaL_Buffer buffer;
    char* out = luaL_buffinitsize(L, &buffer, total);
    // One text and separator, then the part already written copied after itself.
    std::memcpy(out, text.data(), text.size());
    if (total > text.size() && !separator.empty()) std::memcpy(out + text.size(), separator.data(), separator.size());
    // The written part doubles each round: in that example 3 bytes become 6, then the last 2 are
    // copied. A chunk is never longer than what is filled, so source and destination do not
    // overlap.
    for (std::size_t filled = std::min(unit, total); filled < total;) {
        const std::size_t chunk = std::min(filled, total - filled);
        std::memcpy(out + filled, out, chunk);
        filled += chunk;
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

// table.move(a1, f, e, t [, a2]) with the range checked: a loop in C over a range longer
// than any table could hold would not end in time.
int Move(lua_State* L) {
    const lua_Integer first = luaL_checkinteger(L, 2);
    const lua_Integer last = luaL_checkinteger(L, 3);
    const lua_Integer target = luaL_checkinteger(L, 4);
    const int destination = lua_isnoneornil(L, 5) ? 1 : 5;
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_checktype(L, destination, LUA_TTABLE);
    if (last < first) {
        lua_pushvalue(L, destination);
        return 1;
    }
    // Unsigned, because the distance between two signed bounds can exceed the signed range. The
    // full range of integers wraps to 0, which is why 0 is refused next.
    const lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1;
    if (count > LuaSandbox::From(L).Limits().memoryBytes / 16 || count == 0)
        return luaL_error(L, "too many elements to move");
    // Arranged so that the test itself cannot overflow; it keeps target + count - 1 within the
    // integers.
    if (target > LUA_MAXINTEGER - static_cast<lua_Integer>(count) + 1)
        return luaL_error(L, "destination wrap around");
    // The whole move is charged before it begins, one step per element.
    LuaSandbox::From(L).Spend(count);
    // When the target lies inside the source range of the same table, going forwards would
    // overwrite elements not yet read. Moving 1 to 3 onto 2 therefore copies 3 to 4, 2 to 3, then
    // 1 to 2.
    const bool backwards = target > first && target <= last && lua_rawequal(L, 1, destination);
    for (lua_Unsigned k = 0; k < count; ++k) {
        const lua_Integer i = static_cast<lua_Integer>(backwards ? count - 1 - k : k);
        lua_geti(L, 1, first + i);
        lua_seti(L, destination, target + i);
    }
    lua_pushvalue(L, destination);
    return 1;
}

lua_Unsigned Draw64() { return (static_cast<lua_Unsigned>(Random::NextU32()) << 32) | Random::NextU32(); }

// math.random(): a float in [0, 1); (m): an integer in [1, m]; (m, n): in [m, n];
// (0): any integer.
int RandomNumber(lua_State* L) {
    lua_Integer low, high;
    switch (lua_gettop(L)) {
        case 0:
            // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53; the
            // largest result is 1 - 2^-53, so 1 is never returned.
            lua_pushnumber(L, static_cast<lua_Number>(Draw64() >> 11) * 0x1.0p-53);
            return 1;
        case 1:
            low = 1;
            high = luaL_checkinteger(L, 1);
            if (high == 0) {
                lua_pushinteger(L, static_cast<lua_Integer>(Draw64()));
                return 1;
            }
            break;
        case 2:
            low = luaL_checkinteger(L, 1);
            high = luaL_checkinteger(L, 2);
            break;
        default: return luaL_error(L, "wrong number of arguments");
    }
    luaL_argcheck(L, low <= high, lua_gettop(L), "interval is empty");
    // Unsigned subtraction gives the right width even from the lowest integer to the highest,
    // where a signed one would overflow.
    const lua_Unsigned span = static_cast<lua_Unsigned>(high) - static_cast<lua_Unsigned>(low);
    // The smallest all-ones mask covering the span, then draws until one fits: uniform.
    lua_Unsigned mask = span;
    // Each round copies the set bits further down. For (3, 8) the span is 5, the mask becomes 7,
    // and draws of 6 or 7 are repeated. More than half of the draws fit, so few repeats are
    // needed.
    for (int shift = 1; shift < 64; shift <<= 1) mask |= mask >> shift;
    lua_Unsigned drawn = Draw64() & mask;
    while (drawn > span) drawn = Draw64() & mask;
    // Added as unsigned so that a negative `low` wraps back to the right value: in the example a
    // draw of 4 gives 7.
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<lua_Unsigned>(low) + drawn));
    return 1;
}

void Replace(lua_State* L, int library, const char* name, lua_CFunction function) {
    if (function)
        lua_pushcfunction(L, function);
    else
        lua_pushnil(L);
    // `library` must be an absolute stack index, since the pushed value would shift a relative
    // one. Setting nil removes the name from the table.
    lua_setfield(L, library, name);
}

}  // namespace

// The three indexes are those of the library tables on the stack, whose height is the same
// afterwards. Functions not named here stay as they are, and randomseed is removed.
void LuaBoundedLibrary::Install(lua_State* L, int string, int table, int math) {
    Replace(L, string, "find", Find);
    Replace(L, string, "match", MatchText);
    Replace(L, string, "gmatch", GMatch);
    Replace(L, string, "gsub", GSub);
    Replace(L, string, "rep", Rep);
    Replace(L, table, "move", Move);
    Replace(L, math, "random", RandomNumber);
    Replace(L, math, "randomseed", nullptr);
}

}  // namespace cid
