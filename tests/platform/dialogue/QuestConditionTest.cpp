/*
 * Checks three things content uses around quests: a condition that holds when its required quest
 * states and its Lua expression all hold, an action that changes quests, entries and variables and
 * then runs a script, and the readings of a dialogue value as text, number and truth.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/log/Log.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

TEST(QuestCondition, HoldsWhenEveryStateAndTheExpressionHold) {
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    QuestCondition condition;
    EXPECT_TRUE(condition.Evaluate(system)) << "an empty condition holds";

    condition.requiredStates = {{"Boas vindas ", QuestState::Active}, {"Bom vizinho", QuestState::Unassigned}};
    EXPECT_TRUE(condition.Evaluate(system));
    // Pontos starts at 0, so the expression alone now fails the condition; the 3 set below passes
    // it, and later a changed quest state fails it again.
    condition.luaExpression = "Variable['Pontos'] > 2";
    EXPECT_FALSE(condition.Evaluate(system));
    system.State().SetVariable("Pontos", 3);
    EXPECT_TRUE(condition.Evaluate(system));
    system.Quests().SetQuestState("Bom vizinho", QuestState::Active);
    EXPECT_FALSE(condition.Evaluate(system));
}

TEST(ScriptedAction, AppliesStatesThenVariablesThenItsScript) {
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    ScriptedAction action;
    action.questStates = {{"Bom vizinho", QuestState::Active}};
    action.entryStates = {{"Bom vizinho", 1, QuestState::Active}, {"Bom vizinho", 2, QuestState::Active}};
    action.variables = {{"Pontos", VariableChange::Operation::Add, 2},
                        {"Pontos", VariableChange::Operation::Add, 2},
                        {"Nome", VariableChange::Operation::Set, "Ana"},
                        {"Sucata", VariableChange::Operation::Add, 1}};
    // The two additions make 0 + 2 + 2 = 4 before the script multiplies it to 40; a script run
    // first would have left 4.
    action.luaScript = "Variable['Pontos'] = Variable['Pontos'] * 10";
    action.Run(system);
    EXPECT_EQ(system.Quests().GetQuestState("Bom vizinho"), QuestState::Active);
    EXPECT_EQ(system.Quests().GetEntryState("Bom vizinho", 1), QuestState::Active);
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(40));
    EXPECT_EQ(system.State().GetVariable("Nome"), DialogueValue("Ana"));
    // A missing entry or variable is logged and skipped, without stopping the changes that follow.
    EXPECT_TRUE(Log::Contains("quest 'Bom vizinho' has no entry 2 to set"));
    EXPECT_TRUE(Log::Contains("unknown variable 'Sucata' not changed"));
}

TEST(DialogueValue, ReadsAsEveryKind) {
    EXPECT_EQ(DialogueValue(2.0).AsText(), "2");
    EXPECT_EQ(DialogueValue(-1.5).AsText(), "-1.5");
    EXPECT_EQ(DialogueValue(true).AsNumber(), 1.0);
    // Blanks around a number are ignored, and text that is no number reads as 0.
    EXPECT_EQ(DialogueValue(" 12 ").AsNumber(), 12.0);
    EXPECT_EQ(DialogueValue("doze").AsNumber(), 0.0);
    EXPECT_TRUE(DialogueValue("True").AsBool());
    EXPECT_TRUE(DialogueValue("1").AsBool());
    EXPECT_FALSE(DialogueValue("false").AsBool());
    EXPECT_TRUE(DialogueValue(0.5).AsBool());
    EXPECT_EQ(DialogueValue(false).AsText(), "false");
}

}  // namespace
}  // namespace cid
