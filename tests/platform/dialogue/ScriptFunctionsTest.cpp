/*
 * Runs Lua snippets in a DialogueSystem and checks how calls to the declared script functions
 * reach the C++ operations bound to their names. A test binds a std::function, runs script text
 * through the system's Lua state, then looks at captured locals or the log to see what arrived.
 * The same functions object serves binding and calling, so a change made through Bind or Unbind
 * counts from the next call on, even within one script.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

class ScriptFunctionsTest : public testing::Test {
protected:
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    // Refers into system, so it must stay declared after it: members are initialised in order of
    // declaration.
    ScriptFunctions& functions = system.Functions();
    bool Run(std::string_view code) { return system.Lua().RunScript(code, "test"); }
};

TEST_F(ScriptFunctionsTest, DeclaredNamesAndKinds) {
    const std::pair<const char*, ScriptArgs> expected[] = {
        {"addPoints", ScriptArgs::Number},
        {"addMoney", ScriptArgs::Number},
        {"addXp", ScriptArgs::Number},
        {"UpdateQuestManager", ScriptArgs::None},
        {"SetName", ScriptArgs::Text},
        {"ChangeScene", ScriptArgs::None},
        {"DefineVector", ScriptArgs::ThreeNumbers},
        {"DisplayCredits", ScriptArgs::None},
    };
    // Equal sizes make the check work both ways: a newly declared function fails here although the
    // loop would not look for it.
    ASSERT_EQ(ScriptFunctions::Declared().size(), std::size(expected));
    for (const auto& [name, args] : expected) {
        const int i = ScriptFunctions::IndexOf(name);
        // Stops before a negative index is cast to size_t, where -1 would become a huge subscript.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(ScriptFunctions::Declared()[static_cast<std::size_t>(i)].args, args) << name;
    }
}

TEST_F(ScriptFunctionsTest, ContentCallsReachTheBoundOperations) {
    double points = 0;
    std::string scene;
    std::array<double, 3> vector{};
    int credits = 0;
    functions.Bind("addPoints", std::function<void(double)>([&](double p) { points += p; }));
    functions.Bind("SetName", std::function<void(const std::string&)>([&](const std::string& s) { scene = s; }));
    functions.Bind("DefineVector", std::function<void(double, double, double)>([&](double x, double y, double z) {
                       vector = {x, y, z};
                   }));
    functions.Bind("DisplayCredits", std::function<void()>([&] { ++credits; }));
    // Lua needs no separator between statements, so this one chunk makes four calls in order.
    EXPECT_TRUE(Run("addPoints(2.9) SetName('Cidade') DefineVector(1, -2, 3.5) DisplayCredits()"));
    EXPECT_EQ(points, 2.9);  // truncating is the receiving behaviour's business
    EXPECT_EQ(scene, "Cidade");
    EXPECT_EQ(vector, (std::array<double, 3>{1, -2, 3.5}));
    EXPECT_EQ(credits, 1);

    EXPECT_FALSE(Run("addPoints('muitos')"));
    EXPECT_TRUE(Log::Contains("bad argument #1 to 'addPoints'"));
    EXPECT_FALSE(Run("DefineVector(1, 2)"));
    // Still 2.9: the call with a text argument failed before it reached the bound operation.
    EXPECT_EQ(points, 2.9);
}

TEST_F(ScriptFunctionsTest, ALaterBindingReplacesAndUnbindingLeavesALoggedNoOp) {
    std::vector<std::string> seen;
    functions.Bind("DefineVector", std::function<void(double, double, double)>(
                                       [&](double, double, double) { seen.push_back("npc1"); }));
    functions.Bind("DefineVector", std::function<void(double, double, double)>(
                                       [&](double, double, double) { seen.push_back("npc2"); }));
    EXPECT_TRUE(Run("DefineVector(0, 0, 0)"));
    EXPECT_EQ(seen, (std::vector<std::string>{"npc2"}));

    functions.Unbind("DefineVector");
    EXPECT_FALSE(functions.IsBound("DefineVector"));
    EXPECT_TRUE(Run("DefineVector(0, 0, 0)")) << "an unbound call is not an error of the script";
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Log::Contains("script function 'DefineVector' is not bound; call ignored"));
    functions.Unbind("DefineVector");  // twice: nothing
}

TEST_F(ScriptFunctionsTest, BindingsThatDoNotMatchTheDeclarationAreRefused) {
    EXPECT_FALSE(functions.Bind("addPoint", std::function<void(double)>([](double) {})));
    EXPECT_TRUE(Log::Contains("'addPoint' is not a declared script function"));
    EXPECT_FALSE(functions.Bind("addPoints", std::function<void()>([] {})));
    EXPECT_TRUE(Log::Contains("script function 'addPoints' bound with the wrong arguments"));
    // The signature matches here, but the std::function is empty; calling it would throw, so it is
    // refused at binding time.
    EXPECT_FALSE(functions.Bind("addPoints", std::function<void(double)>()));
    EXPECT_FALSE(functions.IsBound("addPoints"));
}

TEST_F(ScriptFunctionsTest, AnOperationMayUnbindItselfOrThrow) {
    int calls = 0;
    // The operation drops its own binding while it is still running, so the callable has to
    // outlive that Unbind. The second call in the same script then finds nothing bound and is
    // ignored, which leaves calls at 1.
    functions.Bind("UpdateQuestManager", std::function<void()>([&] {
                       ++calls;
                       functions.Unbind("UpdateQuestManager");
                   }));
    EXPECT_TRUE(Run("UpdateQuestManager() UpdateQuestManager()"));
    EXPECT_EQ(calls, 1);

    // An exception from an operation ends in the log with its text, and the script that made the
    // call still counts as successful.
    functions.Bind("ChangeScene", std::function<void()>([] { throw std::runtime_error("sem cena"); }));
    EXPECT_TRUE(Run("ChangeScene()"));
    EXPECT_TRUE(Log::Contains("script function 'ChangeScene' failed: sem cena"));
}

}  // namespace
}  // namespace cid
