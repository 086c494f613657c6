// Quest conditions and scripted actions set in content files, run through the service.

#include <gtest/gtest.h>

#include "DialogueSceneFixture.h"
#include "DialogueTestDatabase.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSceneValidator.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedActionComponent.h"
#include "platform/ui/Button.h"

namespace cid::test {

// A behaviour with a quest condition field, as zones declare one.
class GatedProbe : public Behaviour {
public:
    QuestCondition condition;
    TemplateRef spawn;
    // The names given here are the keys that content files write under a GatedProbe component.
    static void DeclareFields(FieldSet<GatedProbe>& f) {
        f.Add("condition", &GatedProbe::condition).Add("spawn", &GatedProbe::spawn);
    }
};
CID_REGISTER_COMPONENT(GatedProbe);

namespace {

// The button targets the template's own object by name and calls Run, so one click applies the
// whole action. Pontos gives no operation and is simply set to 7, while Sucata adds to what is
// there. The script reads Pontos back, which lets the test see whether variables or script came
// first.
constexpr const char* kBin = R"(template: Lixeira
components:
  - type: GatedProbe
    condition:
      requiredStates:
        - {title: Reciclagem, state: active}
      luaExpression: Variable["Sucata"] >= 2
  - type: ScriptedActionComponent
    questStates:
      - {title: Bom vizinho, state: active}
    entryStates:
      - {title: Reciclagem, entry: 2, state: success}
    variables:
      - {name: Sucata, operation: Add, value: 2}
      - {name: Pontos, value: 7}
    luaScript: Variable["Pontos"] = Variable["Pontos"] + 1
  - type: Button
    onClick:
      - {target: Lixeira, method: Run}
)";

// An empty subclass gives these tests a suite name of their own on the shared fixture.
class ScriptedActionComponentTest : public DialogueSceneTest {};

TEST_F(ScriptedActionComponentTest, ContentSetsAnActionThatAButtonRunsAndAConditionThatFollows) {
    AddManager();
    ContentLibrary library;
    const ObjectTemplate* bin = library.LoadTemplateFromString(kBin, "lixeira.yaml");
    ASSERT_NE(bin, nullptr);
    GameObject* o = Instantiate(world, *bin);
    ASSERT_NE(o, nullptr);
    const QuestCondition& condition = o->GetComponent<GatedProbe>()->condition;
    // Sucata is still 0 here, since adding 2 on the click gives exactly 2, so the expression >= 2
    // does not hold yet.
    EXPECT_FALSE(Dialogue::Evaluate(condition));

    o->GetComponent<Button>()->Click();
    EXPECT_EQ(Dialogue::GetQuestState("Bom vizinho"), QuestState::Active);
    EXPECT_EQ(Dialogue::GetEntryState("Reciclagem", 2), QuestState::Success);
    EXPECT_EQ(Dialogue::GetVariable("Sucata"), DialogueValue(2.0));
    // Set to 7, then raised by 1. With the script first, the later assignment would have left 7.
    EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue(8.0)) << "variables first, then the script";
    EXPECT_TRUE(Dialogue::Evaluate(condition));

    // A second run shows the difference between the operations: Sucata adds up, 2 + 2 = 4, while
    // Pontos is set back to 7 before the script adds 1, so it stays at 8.
    o->GetComponent<ScriptedActionComponent>()->Run();
    EXPECT_EQ(Dialogue::GetVariable("Sucata"), DialogueValue(4.0));
    EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue(8.0));
    Dialogue::SetQuestState("Reciclagem", QuestState::Success);
    // The expression still holds, as 4 >= 2, so the quest state alone turns the result: both parts
    // of a condition must be met.
    EXPECT_FALSE(Dialogue::Evaluate(condition)) << "the required quest state no longer holds";
}

TEST_F(ScriptedActionComponentTest, ValuesOfTheWrongKindDoNotLoad) {
    // One line of YAML for the component, and a piece of text its error message must contain.
    struct Case {
        const char* field;
        const char* problem;
    };
    const Case cases[] = {
        {"questStates: [{title: Reciclagem, state: feito}]", "feito"},
        {"entryStates: [{title: Reciclagem, entry: dois}]", "dois"},
        {"variables: [{name: Sucata, operation: Multiply}]", "Multiply"},
        {"variables: [{name: Sucata, value: [1, 2]}]", "a list"},
    };
    for (const Case& c : cases) {
        ContentLibrary library;
        // The four spaces before the field line it up with type, making it a key of the same
        // component; any other indent would test the YAML parser instead.
        const auto problems = library.LoadString(
            std::string("template: Caixa\ncomponents:\n  - type: ScriptedActionComponent\n    ") + c.field + "\n",
            "caixa.yaml");
        ASSERT_EQ(problems.size(), 1u) << c.field;
        EXPECT_NE(problems[0].message.find(c.problem), std::string::npos) << problems[0].ToString();
    }
}

TEST(DialogueSceneValidator, ReportsWhatScenesAndTheirTemplatesSetWrongWhereTheySetIt) {
    ContentLibrary library;
    auto problems = library.LoadString("template: Caixa\n"
                                       "components:\n"
                                       "  - type: ScriptedActionComponent\n"
                                       "    luaScript: Variable[\"Lixo\"] = 1\n",
                                       "caixa.yaml");
    problems = library.LoadString(R"(scene: Praça
objects:
  - name: Lixeira
    components:
      - type: GatedProbe
        condition:
          requiredStates: [{title: Reciclagen, state: active}]
          luaExpression: Variable["Sucata"] >=
        spawn: Caixa
      - type: ScriptedActionComponent
        entryStates: [{title: Reciclagem, entry: 3, state: success}]
        variables: [{name: Sucatas, value: 1}]
  - name: Certa
    components:
      - type: GatedProbe
        condition: {luaExpression: 'Variable["Sucata"] >= 2'}
      - type: ScriptedActionComponent
        entryStates: [{title: Reciclagem, entry: 2}]
  - instance: Caixa
)",
                                  "praca.yaml");
    // Unknown quests, entries and variables are no loading problem; they only come out when the
    // content is checked against a dialogue database below.
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    library.SetBuildList({"Praça"});

    const auto db = LoadDatabase(kSceneDatabase);
    std::vector<std::string> found;
    for (const ContentProblem& p : DialogueSceneValidator::Check(*db, library))
        found.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.message);
    // Has to stop the test on a mismatch, because the loop below indexes expected with i and more
    // than six findings would read past its end.
    ASSERT_EQ(found.size(), 6u) << testing::PrintToString(found);
    const char* expected[][2] = {
        {"praca.yaml:7: ", "Reciclagen"},
        {"praca.yaml:7: ", "compile"},
        {"caixa.yaml:3: ", "Lixo"},
        {"praca.yaml:10: ", "entry 3"},
        {"praca.yaml:10: ", "Sucatas"},
        // A placed copy's component is told where the scene places it.
        {"praca.yaml:19: ", "Lixo"},
    };
    for (std::size_t i = 0; i < found.size(); ++i) {
        // Finding the prefix at position 0 with rfind(..., 0) is a starts-with test that does not
        // search the rest of the string.
        EXPECT_EQ(found[i].rfind(expected[i][0], 0), 0u) << found[i];
        EXPECT_NE(found[i].find(expected[i][1]), std::string::npos) << found[i];
    }
}

}  // namespace
}  // namespace cid::test
