/*
 * Runs Lua conditions and scripts against a small dialogue database and checks both what they may
 * do and how they are stopped. Scripts read and write the dialogue state through the tables
 * Variable, Actor, Item and Quest; conditions get the same view but may not write. A chunk that
 * fails makes the call return false and leaves an error in the log, so tests read the last log
 * line right after the call. Instructions, time and memory are limited, and the state must work
 * again after a chunk was cut off.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

class LuaSandboxTest : public testing::Test {
protected:
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    bool Condition(std::string_view code) { return system.Lua().EvaluateCondition(code, "test"); }
    bool Script(std::string_view code) { return system.Lua().RunScript(code, "test"); }
    // Looks at the newest line alone, so it must be called before anything else logs.
    bool LastErrorContains(std::string_view text) const {
        return !Log::Lines().empty() && Log::Lines().back().level == LogLevel::Error &&
               Log::Lines().back().text.find(text) != std::string::npos;
    }
    // Steps or time, whichever ran out first: under the sanitizers the time may.
    bool StoppedOverBudget() const {
        return LastErrorContains("instruction budget exceeded") || LastErrorContains("time limit exceeded");
    }
};

TEST_F(LuaSandboxTest, ContentReadsAndWritesTheDialogueState) {
    EXPECT_TRUE(Script(R"(
        Variable["Pontos"] = Variable["Pontos"] + 5
        Variable["Water Box Concluido"] = true
        Variable.Nome = "Ana"
        Actor["Player"]["Display Name"] = Variable["Nome"]
        Item["Senhor Almofadinhas"].State = true
        Quest["Bom vizinho"].State = "active"
        Quest["Boas vindas "].Entry[3] = "failure"
    )"));
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(5));
    // Written with spaces, read with underscores: both spellings reach the same variable, and the
    // item below works the same way.
    EXPECT_EQ(system.State().GetVariable("Water_Box_Concluido"), DialogueValue(true));
    EXPECT_EQ(system.State().GetActorField("Player", "Display Name"), DialogueValue("Ana"));
    EXPECT_EQ(system.State().GetItemField("Senhor_Almofadinhas", "State"), DialogueValue(true));
    EXPECT_EQ(system.Quests().GetQuestState("Bom vizinho"), QuestState::Active);
    EXPECT_EQ(system.Quests().GetEntryState("Boas vindas ", 3), QuestState::Failure);

    // The join must give 5 and not 5.0, so a whole number has to reach Lua as an integer; a float
    // would be joined with its decimal.
    EXPECT_TRUE(Condition(R"(Variable["Pontos"] .. "" == "5" and Actor["Tia Mei"].Humor == 3)"));
    EXPECT_TRUE(Condition(R"(Quest["Boas vindas "].EntryCount == 3 and Quest["Reciclagem"].State == "active")"));
    EXPECT_TRUE(Condition("string.upper(Variable.Nome) == 'ANA' and math.max(1, 2) == 2 and utf8.len('ção') == 3"));
    EXPECT_TRUE(Condition(""));
}

TEST_F(LuaSandboxTest, UnknownNamesAreErrors) {
    const char* cases[] = {
        "Variable['Ponto'] == 0",      "Actor['Mei'] ~= nil",        "Actor['Player']['Nome'] == ''",
        "Item['Urso'].State",          "Quest['Boas vindas'].State", "Quest['Bom vizinho'].Entry[2] == ''",
        "Quest['Bom vizinho'].Estado",
    };
    for (const char* c : cases) {
        EXPECT_FALSE(Condition(c)) << c;
        // Comparing Actor['Mei'] with nil would be false on a plain nil too, so it takes the log
        // line to show that an error was raised.
        EXPECT_TRUE(LastErrorContains("condition at test failed")) << c;
    }
    EXPECT_FALSE(Script("Variable['Pontos'] = {}"));
    EXPECT_FALSE(Script("Quest['Bom vizinho'].State = 'feito'"));
    EXPECT_EQ(system.Quests().GetQuestState("Bom vizinho"), QuestState::Unassigned);
}

TEST_F(LuaSandboxTest, AConditionCannotChangeAnything) {
    // A condition is an expression, so each assignment sits in a function called on the spot; "or
    // true" would make the condition hold if the write were let through or ignored.
    const char* writes[] = {
        "(function() Variable['Pontos'] = 9 end)() or true",
        "(function() Actor['Player']['Display Name'] = 'x' end)() or true",
        "(function() Item['Senhor_Almofadinhas'].State = true end)() or true",
        "(function() Quest['Bom vizinho'].State = 'active' end)() or true",
        "(function() Quest['Boas vindas '].Entry[1] = 'success' end)() or true",
        "(function() novo = 1 end)() or true",
        "(function() string.upper = nil end)() or true",
        "addPoints(1) or true",
    };
    int points = 0;
    // Bound so that a call that got through would be counted; points must still be 0 at the end.
    system.Functions().Bind("addPoints", std::function<void(double)>([&](double) { ++points; }));
    const std::string before = system.SaveString().value();
    for (const char* w : writes) {
        EXPECT_FALSE(Condition(w)) << w;
        EXPECT_TRUE(LastErrorContains("condition at test failed")) << w;
    }
    EXPECT_EQ(system.SaveString(), before);
    EXPECT_EQ(points, 0);
    EXPECT_TRUE(Condition("string.upper('a') == 'A'"));
    // The same writes are fine in a script, except for globals and libraries.
    EXPECT_TRUE(Script("Variable['Pontos'] = 9"));
    EXPECT_FALSE(Script("novo = 1"));
    EXPECT_FALSE(Script("string.upper = nil"));
    EXPECT_TRUE(Condition("string.upper('a') == 'A'"));
}

TEST_F(LuaSandboxTest, OnlyTheLibrariesContentNeedsAreThere) {
    const char* absent[] = {"io",     "os",           "package",      "debug",      "require",
                            "dofile", "loadfile",     "load",         "loadstring", "collectgarbage",
                            "rawset", "setmetatable", "getmetatable", "pcall",      "xpcall",
                            "print",  "coroutine",    "_G",           "string.dump"};
    // An absent name reads as nil and is no error by itself; calling it, as the scripts below do,
    // is what fails.
    for (const char* name : absent) EXPECT_TRUE(Condition(fmt::format("{} == nil", name))) << name;
    EXPECT_FALSE(Script("io.open('/tmp/x', 'w')"));
    EXPECT_FALSE(Script("os.execute('true')"));
    EXPECT_FALSE(Script("dofile('/etc/passwd')"));
    EXPECT_TRUE(Condition("getmetatable == nil and ('x'):rep(3) == 'xxx'"));
}

TEST_F(LuaSandboxTest, BinaryChunksAreRefused) {
    // The length 6 is given because the header holds a zero byte, where a plain C string would
    // end. The escape byte followed by Lua marks a precompiled chunk.
    const std::string binary = std::string("\x1bLua\x54\x00", 6) + "garbage";
    EXPECT_FALSE(Script(binary));
    EXPECT_TRUE(Log::Contains("attempt to load a binary chunk"));
    EXPECT_TRUE(LuaSandbox::CompileError(binary, ChunkKind::Script).has_value());
}

TEST_F(LuaSandboxTest, ALoopingConditionEndsWithALoggedError) {
    EXPECT_FALSE(Condition("(function() while true do end end)()"));
    EXPECT_TRUE(StoppedOverBudget());
    EXPECT_FALSE(Script("local n = 0 repeat n = n + 1 until false"));
    EXPECT_TRUE(StoppedOverBudget());
    // The added 1 keeps this from being a tail call, so the stack grows with each level. No
    // message is asked for, as more than one limit could give out first.
    EXPECT_FALSE(Script("local function f(n) return f(n + 1) + 1 end f(1)"));
    // The state is usable afterwards.
    EXPECT_TRUE(Condition("1 + 1 == 2"));
}

TEST_F(LuaSandboxTest, AMemoryBombEndsWithALoggedError) {
    // Doubling reaches a gigabyte in 30 rounds, so memory gives out long before the steps do.
    EXPECT_FALSE(Script("local s = 'x' while true do s = s .. s end"));
    EXPECT_TRUE(LastErrorContains("not enough memory"));
    // One call asks for 1 << 30 bytes, a gigabyte, and is refused by size with its own message,
    // not as running out of memory.
    EXPECT_FALSE(Condition("#string.rep('x', 1 << 30) > 0"));
    EXPECT_TRUE(LastErrorContains("resulting string too large"));
    EXPECT_FALSE(Script("local t = {} for i = 1, 1e9 do t[i] = {} end"));
    EXPECT_LT(system.Lua().MemoryUsed(), LuaLimits{}.memoryBytes / 4) << "the garbage was collected";
    EXPECT_TRUE(Condition("#('x'):rep(1000) == 1000"));
}

// Work inside library functions, which no instruction count sees, stops too: each case
// held the game for over a minute when only instructions were counted.
TEST_F(LuaSandboxTest, SlowLibraryCallsStopWithALoggedError) {
    // The plain search compares about a thousand letters at each of nearly a million starts, a
    // billion steps inside one call. The table.move has an empty table but a range up to
    // math.maxinteger; it may be refused at once or run out of budget, and both are accepted.
    const char* slow[] = {
        "string.find(('a'):rep(2000), ('.-'):rep(3) .. 'b')",
        "string.match(('a'):rep(2000), ('.-'):rep(3) .. 'b')",
        "string.gsub(('a'):rep(2000), ('.-'):rep(3) .. 'b', '')",
        "(function() for m in ('a'):rep(2000):gmatch(('.-'):rep(3) .. 'b') do end end)()",
        "string.find(('a'):rep(1e6), ('a'):rep(1e3) .. 'b', 1, true)",
        "(function() local s = ('a'):rep(1e6) for i = 1, 1e9 do s:upper() end end)()",
        "(function() local s = ('a'):rep(2e4) for i = 1, 1e9 do s:find('a-b') end end)()",
        "table.move({}, 1, math.maxinteger, 1)",
    };
    for (const char* code : slow) {
        EXPECT_FALSE(Condition(std::string(code) + " or true")) << code;
        EXPECT_TRUE(LastErrorContains("condition at test failed")) << code;
        EXPECT_TRUE(StoppedOverBudget() || LastErrorContains("too many elements"))
            << code << ": " << Log::Lines().back().text;
        EXPECT_TRUE(Condition("1 + 1 == 2")) << "the state is usable after " << code;
    }
    // An empty text repeated any number of times is empty, at once.
    EXPECT_TRUE(Condition("#string.rep('', math.maxinteger) == 0"));
    EXPECT_TRUE(Condition("#string.rep('', math.maxinteger, '') == 0"));
    // Two bytes times math.maxinteger does not fit a signed 64-bit number, so the size must be
    // judged before the product can wrap round.
    EXPECT_FALSE(Condition("#string.rep('ab', math.maxinteger) > 0"));
    EXPECT_TRUE(LastErrorContains("resulting string too large"));
    // Budgets are per chunk: a fast pattern on the same text is fine afterwards.
    EXPECT_TRUE(Condition("string.find(('a'):rep(2000) .. 'b', 'a-b') == 1"));
}

TEST_F(LuaSandboxTest, MathRandomDrawsFromTheGamesSeededGenerator) {
    // Seeds the generator, then joins four kinds of draw into one text: a wide range, a fraction,
    // 1 to 6, and the argument 0. Equal texts thus mean that all four repeated.
    const auto draw = [&](std::uint64_t seed) {
        Random::InitState(seed);
        EXPECT_TRUE(Script("Variable['Nome'] = math.random(1, 1000000) .. ' ' .. math.random() .. ' ' .. "
                           "math.random(6) .. ' ' .. math.random(0)"));
        return system.State().GetVariable("Nome").Text();
    };
    const std::string first = draw(7);
    EXPECT_EQ(draw(7), first) << "the same seed gives the same numbers";
    EXPECT_NE(draw(8), first);
    EXPECT_TRUE(Condition("math.randomseed == nil"));
    EXPECT_TRUE(Condition("(function() for i = 1, 1000 do local n = math.random(3, 5) "
                          "if n < 3 or n > 5 or math.type(n) ~= 'integer' then return false end "
                          "local f = math.random() if f < 0 or f >= 1 then return false end end return true end)()"));
    EXPECT_FALSE(Condition("math.random(5, 1) or true"));
    EXPECT_TRUE(LastErrorContains("interval is empty"));
}

TEST_F(LuaSandboxTest, ChunksCompileOnceAndReportOnce) {
    EXPECT_FALSE(Condition("Variable['Pontos'] >"));
    EXPECT_TRUE(LastErrorContains("condition at test does not compile"));
    // The same broken chunk is tried again and adds no line, so its failure is remembered;
    // otherwise a condition checked often would flood the log.
    const std::size_t lines = Log::Lines().size();
    EXPECT_FALSE(Condition("Variable['Pontos'] >"));
    EXPECT_EQ(Log::Lines().size(), lines);

    const std::size_t memory = system.Lua().MemoryUsed();
    // 4096 bytes over 1000 runs leaves about 4 bytes a run, far too little for a freshly compiled
    // chunk kept each time.
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(Condition("Variable['Pontos'] >= 0"));
    EXPECT_LE(system.Lua().MemoryUsed(), memory + 4096);
}

TEST_F(LuaSandboxTest, AScriptFunctionMayEvaluateAConditionWhileAScriptRuns) {
    bool inner = false;
    // The condition runs inside the script and may not write; when it ends, the script's own right
    // to write must come back, or the last assignment would fail. It also sees the 1 the script
    // has just set.
    system.Functions().Bind("UpdateQuestManager",
                            std::function<void()>([&] { inner = Condition("Variable['Pontos'] == 1"); }));
    EXPECT_TRUE(Script("Variable['Pontos'] = 1 UpdateQuestManager() Variable['Pontos'] = 2"));
    EXPECT_TRUE(inner);
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(2)) << "the script is writable again";
}

}  // namespace
}  // namespace cid
