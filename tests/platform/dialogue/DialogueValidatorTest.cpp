/*
 * Loads small YAML databases and compares the validator's findings with exact texts, so wording,
 * line numbers and order are all held fixed. Whole databases are checked for broken links, unknown
 * names and nodes that cannot be reached. Single conditions, actions, chunks and quest titles are
 * checked against a database, with the file name and line the caller passes in. Chunks are also
 * tried on the starting values, which is how endless ones are found.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueValidator.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

std::vector<std::string> Texts(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> texts;
    for (const ContentProblem& p : problems) texts.push_back(p.ToString());
    return texts;
}

TEST(DialogueValidator, ReportsEveryFaultOfAConversationWithItsLine) {
    auto db = test::LoadDatabase(R"(actors: { Player: , Tia: }
variables: { Pontos: 0, Water Box: false }
items: { Urso: { State: false } }
quests: [{ title: Q, entries: [{ description: d }] }]
conversations:
  - id: 1
    title: C
    nodes:
      - id: 0
        speaker: Tia
        text: oi
        links: [1, 7]
      - id: 1
        speaker: Ninguém
        condition: Variable["Pontos"] > 1 and Variable["Water Box"] and Variable["Moedas"] > 0
        script: |
          local total = Variable.Pontos + 1
          Item["Urso"].State = true
          Item["Urso"].Cor = "azul"
          Actor["Tia"]["Display Name"] = "x"
          Quest["Q"].Entry[1] = "success"
          Quest["Q2"].State = "active"
          addPoints(total) misterio()
          local t = { chave = 1, [2] = total }
      - id: 2
        speaker: Tia
        condition: addMoney(1)
        links: [2]
      - id: 3
        speaker: Tia
        script: "if then"
)");
    EXPECT_EQ(Texts(DialogueValidator::Database(*db)),
              (std::vector<std::string>{
                  "test.yaml:9: node 0 of 'C' links to node 7, which does not exist",
                  "test.yaml:13: node 1 of 'C': unknown speaker 'Ninguém'",
                  "test.yaml:15: unknown variable 'Moedas'",
                  "test.yaml:19: unknown field 'Cor' of item 'Urso'",
                  "test.yaml:20: unknown field 'Display Name' of actor 'Tia'",
                  "test.yaml:22: unknown quest 'Q2'",
                  "test.yaml:23: unknown global 'misterio'",
                  "test.yaml:27: a condition cannot call addMoney",
                  "test.yaml:31: does not compile: script:1: unexpected symbol near 'then'",
                  "test.yaml:25: node 2 of 'C' is not reached from its start",
                  "test.yaml:29: node 3 of 'C' is not reached from its start",
              }));
}

TEST(DialogueValidator, AVariableNamedInAShownTextMustExist) {
    // The yaml delimiter is needed because a description ends in a bracket followed by a quote,
    // which would close a plain raw string.
    auto db = test::LoadDatabase(R"yaml(actors: { Tia: }
variables: { Nome: "", Papeis: 0 }
quests: [{ title: Q, entries: [{ description: "Papéis ([var=Papeis]/6)" }, { description: "([var=Papel]/6)" }] }]
conversations:
  - id: 1
    title: C
    nodes:
      - { id: 0, speaker: Tia, text: "Oi, [var=Nome] e [var=Nomes]!" }
)yaml");
    EXPECT_EQ(Texts(DialogueValidator::Database(*db)),
              (std::vector<std::string>{
                  "test.yaml:3: entry 2 of 'Q' names unknown variable 'Papel'",
                  "test.yaml:8: the text of node 0 of 'C' names unknown variable 'Nomes'",
              }));
}

TEST(DialogueValidator, TheGamesQuestsAndEntriesMustBeInTheDatabase) {
    auto db = test::LoadDatabase(test::kSmallDatabase);
    // Titles must match to the last space: "Boas vindas " has 3 entries and passes, but without
    // the space it is an unknown quest. A bare title such as Fotografo names no entry.
    const std::vector<QuestUse> quests{{"Boas vindas ", 3}, {"Boas vindas", 1}, "Fotografo", {"Bom vizinho", 2}};
    EXPECT_EQ(Texts(DialogueValidator::QuestTitles(*db, quests, "src/game/quests/Titles.h", 4)),
              (std::vector<std::string>{
                  "src/game/quests/Titles.h:4: quest 'Boas vindas' is named by the game but not in test.yaml",
                  "src/game/quests/Titles.h:4: quest 'Fotografo' is named by the game but not in test.yaml",
                  "src/game/quests/Titles.h:4: the game uses entry 2 of quest 'Bom vizinho', which has 1 entry in "
                  "test.yaml",
              }));
}

TEST(DialogueValidator, ChecksConditionsAndActionsSetInScenes) {
    auto db = test::LoadDatabase(test::kSmallDatabase);
    QuestCondition condition{{{"Boas vindas ", QuestState::Active}, {"Herói", QuestState::Success}},
                             "Variable['Pontos'] > 2 and\n Variable['Pontoz'] < 9 and\n"
                             " Quest['Boas vindas '].Entry[3] == 'active' and Quest['Boas vindas '].Entry[4] ~= 'x'"};
    EXPECT_EQ(Texts(DialogueValidator::Condition(*db, condition, "city.yaml", 40)),
              (std::vector<std::string>{"city.yaml:40: unknown quest 'Herói'", "city.yaml:41: unknown variable 'Pontoz'",
                                        "city.yaml:42: quest 'Boas vindas ' has no entry 4 (it has 3)"}));

    ScriptedAction action;
    // Entry 3 exists and passes, entry 4 does not; addXp in the script is a known function and
    // gives no report.
    action.entryStates = {{"Boas vindas ", 3, QuestState::Success}, {"Boas vindas ", 4, QuestState::Active}};
    action.variables = {{"Sucata", VariableChange::Operation::Add, 1}};
    action.luaScript = "addXp(3)";
    EXPECT_EQ(Texts(DialogueValidator::Action(*db, action, "city.yaml", 50)),
              (std::vector<std::string>{"city.yaml:50: quest 'Boas vindas ' has no entry 4 (it has 3)",
                                        "city.yaml:50: unknown variable 'Sucata'"}));
}

TEST(DialogueValidator, LocalsFieldsAndTableKeysAreNotGlobals) {
    auto db = test::LoadDatabase(test::kSmallDatabase);
    // Gathers names that must not be taken for globals, among them parameters, table keys, a label
    // and words inside comments and long strings. By the last line a is 1 + 2 + 4 = 7, so the
    // index is 16 of a quest with 3 entries, yet nothing is reported because it is computed.
    const LuaSource script{R"(
local a, b <const> = 1, 2
local function soma(x, y) return x + y end
for i, v in ipairs({ 1, 2 }) do a = a + soma(i, v) end
local t = { nome = "x", ["Pontos"] = 1; outro = b }
t.nome = string.format("%d", a) .. t.outro -- comentário com Desconhecido
local s = [[ Desconhecido ]] .. [==[ também ]==]
--[[ bloco
Desconhecido ]]
goto fim
::fim::
local e = Quest["Boas vindas "].Entry[a + 9] -- not a literal: left alone
)",
                           1};
    EXPECT_TRUE(DialogueValidator::Chunk(*db, script, false, "x.yaml").empty());
}

// The campaign's freezing cases: validation used to accept every one of them.
TEST(DialogueValidator, RefusesChunksThatRunOverTheirBudgetOnTheStartingState) {
    auto db = test::LoadDatabase("variables: { Nome: \"\", Pontos: 0 }\n");
    // Three lazy runs with no b to find can be split over 2000 letters in more than a billion ways
    // from the first position alone; upper copies a megabyte per call with hardly an instruction
    // counted; the last one loops because Pontos starts at 0.
    const char* freezing[] = {
        "local s = ('a'):rep(2000) Variable.Nome = tostring(s:find(('.-'):rep(3) .. 'b'))",
        "local s = ('a'):rep(1e6) for i = 1, 1e9 do s:upper() end",
        "while Variable.Pontos == 0 do end",
    };
    for (const char* code : freezing) {
        const std::vector<ContentProblem> problems = DialogueValidator::Chunk(*db, {code, 4}, false, "x.yaml");
        ASSERT_EQ(problems.size(), 1u) << code;
        EXPECT_FALSE(problems[0].warning);
        EXPECT_EQ(problems[0].line, 4);
        EXPECT_NE(problems[0].message.find("runs over its budget"), std::string::npos) << problems[0].ToString();
    }
    // A lazy pattern is not refused for its shape: over 100 letters it takes about 5000 steps and
    // fits the budget.
    EXPECT_EQ(DialogueValidator::Chunk(*db, {"Variable.Pontos >= 0 and ('x'):rep(100):find('x-y') == nil", 1}, true,
                                       "x.yaml")
                  .size(),
              0u);
}

// A validated script could grow a variable into a save no reader takes.
TEST(DialogueValidator, WarnsOfAValueJoinedToItself) {
    auto db = test::LoadDatabase("actors: { Player: { Nome: \"\" } }\nvariables: { Log: \"\", Outro: \"\" }\n");
    const std::vector<ContentProblem> problems = DialogueValidator::Chunk(
        *db, {"Variable[\"Log\"] = Variable[\"Log\"] .. \"x\"\nVariable.Outro = Variable.Log .. \"y\"\n"
              "Actor[\"Player\"][\"Nome\"] = \"<\" .. Actor[\"Player\"][\"Nome\"]",
              10},
        false, "x.yaml");
    EXPECT_EQ(Texts(problems),
              (std::vector<std::string>{
                  "x.yaml:10: warning: Variable[\"Log\"] is joined to itself: each run makes the text longer, until "
                  "it passes the 8192 bytes a dialogue value may hold and the script fails",
                  "x.yaml:12: warning: Actor[\"Player\"][\"Nome\"] is joined to itself: each run makes the text "
                  "longer, until it passes the 8192 bytes a dialogue value may hold and the script fails",
              }));
    EXPECT_FALSE(AnyErrors(problems)) << "a warning leaves the content valid";
}

}  // namespace
}  // namespace cid
