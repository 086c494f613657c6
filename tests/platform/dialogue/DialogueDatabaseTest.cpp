/*
 * Loads dialogue databases from the game's own content file and from short YAML texts, and checks
 * the records or the problems that come out. A load either gives a database or gives nothing and
 * fills the list of problems, each with a file, a line and a message. The tests cover the names
 * the game depends on, how YAML values get their kinds, where errors are said to be, and the
 * limits on size, nesting and aliases.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/content/ContentText.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueValidator.h"

namespace cid {
namespace {

TEST(DialogueDatabase, GameDatabaseHoldsWhatTheGameUses) {
    std::vector<ContentProblem> problems;
    auto db = DialogueDatabase::LoadFile(CID_CONTENT_DIR "/dialogue/database.yaml", problems);
    ASSERT_TRUE(db) << (problems.empty() ? "" : problems.front().ToString());
    EXPECT_TRUE(DialogueValidator::Database(*db).empty());

    for (const char* name : {"Pontos", "Moedas", "Nome", "Buracos", "Documentos", "Lixos", "Sucata",
                             "Documentos_Perdidos", "Entulhos", "Water Box Concluido", "Senhor Almofadinhas"})
        EXPECT_TRUE(db->FindVariable(name)) << name;
    // Spaces and underscores are the same in a lookup, and the stored name has underscores. Code
    // may therefore use either spelling, as the two lookups of Senhor Almofadinhas do.
    EXPECT_EQ(db->FindVariable("Water Box Concluido")->name, "Water_Box_Concluido");
    EXPECT_EQ(db->FindVariable("Nome")->initial.Kind(), ValueKind::Text);
    EXPECT_EQ(db->FindVariable("Senhor_Almofadinhas")->initial, DialogueValue(false));

    const DialogueRecord* player = db->FindActor("Player");
    ASSERT_TRUE(player);
    // Fields keep an order, and these checks read them by position: a field put ahead of this one
    // in the content file would fail the test.
    EXPECT_EQ(player->fields.at(0).name, "Display Name");
    const DialogueRecord* bear = db->FindItem("Senhor Almofadinhas");
    ASSERT_TRUE(bear);
    EXPECT_EQ(bear->name, "Senhor_Almofadinhas");
    EXPECT_EQ(bear->fields.at(0).value, DialogueValue(false));

    const std::vector<std::string> titles{"Boas vindas ",
                                          "Bom vizinho",
                                          "Tapa-buracos Parte I: Resgate",
                                          "Tapa-buracos Parte II: Denúncia",
                                          "Salva Vidas",
                                          "Primeiro dia de aula",
                                          "Herói Social",
                                          "Problemas na Caixa Dagua",
                                          "Reciclagem",
                                          "Achados e Perdidos",
                                          "Entulhos na Praça",
                                          "Fotografo"};
    // Each title is turned into a QuestUse and passed to the validator, so a quest renamed in the
    // content file but not here shows up as a problem.
    const std::vector<QuestUse> uses(titles.begin(), titles.end());
    EXPECT_TRUE(DialogueValidator::QuestTitles(*db, uses, "game", 1).empty());
    for (const std::string& t : titles) EXPECT_FALSE(db->FindQuest(t)->entries.empty()) << t;
    EXPECT_FALSE(db->FindQuest("Boas vindas"));  // the trailing blank is part of the title
}

TEST(DialogueDatabase, ValuesTakeTheirKindFromTheYaml) {
    std::vector<ContentProblem> problems;
    auto db = DialogueDatabase::LoadString(R"(
variables:
  a: 3.5
  b: true
  c: "12"
  d: texto livre
  e: yes
)",
                                           "v.yaml", problems);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->variables[0].initial, DialogueValue(3.5));
    EXPECT_EQ(db->variables[1].initial, DialogueValue(true));
    // Quotes keep a number as text, so "12" and 12 are different values. A plain yes is text as
    // well, although YAML 1.1 reads it as a boolean; true and false are what make one.
    EXPECT_EQ(db->variables[2].initial, DialogueValue("12"));
    EXPECT_EQ(db->variables[3].initial, DialogueValue("texto livre"));
    EXPECT_EQ(db->variables[4].initial, DialogueValue("yes"));
}

TEST(DialogueDatabase, BlockScalarChunksStartOnTheLineAfterTheirMarker) {
    std::vector<ContentProblem> problems;
    auto db = DialogueDatabase::LoadString(R"(actors: { A: }
conversations:
  - id: 1
    title: T
    nodes:
      - id: 0
        speaker: A
        condition: true
        script: |
          x = 1
)",
                                           "b.yaml", problems);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->conversations[0].nodes[0].condition.line, 8);
    EXPECT_EQ(db->conversations[0].nodes[0].script.line, 10);
}

TEST(DialogueDatabase, BrokenDatabasesLoadNothingAndSayWhere) {
    struct Case {
        const char* yaml;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"variables:\n  a: 1\n  b: [1, 2]\n", 3, "b: expected a number, true / false or a text, got a list"},
        {"variables:\n  Water Box: 1\n  Water_Box: 2\n", 3, "variable 'Water_Box' is declared twice"},
        {"items:\n  A b: {}\n  A_b: {}\n", 3, "'A_b' is declared twice"},
        {"quests:\n  - title: Q\n    state: done\n", 3, "state: expected one of unassigned, active, success, failure, got \"done\""},
        {"quests:\n  - state: active\n", 2, "a quest needs a title"},
        {"quests:\n  - title: Q\n  - title: Q\n", 3, "quest 'Q' is declared twice"},
        {"quests:\n  - title: Q\n    entries:\n      - { description: d, stat: active }\n", 4,
         "unknown entry key 'stat'"},
        {"conversations:\n  - id: 1\n    title: C\n    nodes:\n      - id: 0\n        speker: A\n", 6,
         "unknown node key 'speker'"},
        {"conversations:\n  - id: 1\n    title: C\n    nodes:\n      - id: 0\n        text: oi\n", 5,
         "a node needs a speaker"},
        {"conversations:\n  - id: 1\n    title: C\n    nodes:\n      - { id: 0, speaker: A }\n      - { id: 0, "
         "speaker: A }\n",
         6, "node id 0 is used twice"},
        {"conversations:\n  - id: x\n    title: C\n    nodes: [{ id: 0, speaker: A }]\n", 2,
         "id: expected a whole number, got \"x\""},
        {"conversations:\n  - id: 1\n    title: C\n    nodes: []\n", 2, "conversation 'C' has no nodes"},
        {"conversations:\n  - id: 1\n    title: C\n    nodes: [{ id: 0, speaker: A, player: sim }]\n", 4,
         "player: expected true or false, got \"sim\""},
        {"atores:\n  A: {}\n", 1, "unknown section 'atores'"},
        {"variables:\n  a: [1,\n  b: 2\n", 4, "end of sequence flow not found"},
        {"- 1\n- 2\n", 1, "the database must be a mapping"},
    };
    for (const Case& c : cases) {
        std::vector<ContentProblem> problems;
        EXPECT_FALSE(DialogueDatabase::LoadString(c.yaml, "content/dialogue/x.yaml", problems)) << c.yaml;
        ASSERT_FALSE(problems.empty()) << c.yaml;
        // Only the first problem is compared, in the form file:line: message, so a case may
        // produce further ones.
        EXPECT_EQ(problems.front().ToString(), fmt::format("content/dialogue/x.yaml:{}: {}", c.line, c.message))
            << c.yaml;
    }
}

// Aliases repeating aliases: a 60 KB file that spells out a thousand conversations of a
// thousand nodes each, every one with a long text.
std::string AliasBomb() {
    // Ids and titles are all different, so nothing but the aliases can be refused. Spelled out, it
    // would be 1000 conversations x 1000 nodes x 1000 characters, about a gigabyte. The doubled
    // braces below are how fmt writes a single one.
    std::string yaml = "actors: { A: }\nconversations:\n  - id: 0\n    title: T\n    nodes: &n\n";
    yaml += fmt::format("      - {{ id: 0, speaker: A, text: &t \"{}\" }}\n", std::string(1000, 'x'));
    for (int i = 1; i < 1000; ++i) yaml += fmt::format("      - {{ id: {}, speaker: A, text: *t }}\n", i);
    for (int i = 1; i < 1000; ++i) yaml += fmt::format("  - {{ id: {}, title: T{}, nodes: *n }}\n", i, i);
    return yaml;
}

TEST(DialogueDatabase, ADatabaseHoldsNoMoreThanItsTextSpellsOut) {
    const std::string bomb = AliasBomb();
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(DialogueDatabase::LoadString(bomb, "bomb.yaml", problems));
    // Exactly one problem: the load stops at the aliases instead of going through the repeated
    // nodes and complaining about each.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("aliases repeating aliases"), std::string::npos) << problems[0].ToString();

    problems.clear();
    // A hundred lists inside one another, well-formed but too deep. It must be refused as a
    // problem and not exhaust the stack.
    const std::string deep = "variables:\n  a: " + std::string(100, '[') + std::string(100, ']') + "\n";
    EXPECT_FALSE(DialogueDatabase::LoadString(deep, "deep.yaml", problems));

    problems.clear();
    // One byte over the limit. The text is a single YAML comment, so its size is the only reason
    // to refuse it.
    const std::string huge(ContentText::kMaxBytes + 1, '#');
    EXPECT_FALSE(DialogueDatabase::LoadString(huge, "huge.yaml", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("larger than the 1 MiB a content file may hold"), std::string::npos)
        << problems[0].ToString();

    problems.clear();
    // The byte E3 is "ã" in Latin-1, but in UTF-8 it opens a three-byte sequence, which the "o"
    // after it breaks. The escape ends at that "o" because it is not a hexadecimal digit.
    EXPECT_FALSE(DialogueDatabase::LoadString("variables:\n  Nome: \"Jo\xE3o\"\n", "latin1.yaml", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_NE(problems[0].message.find("not UTF-8"), std::string::npos) << problems[0].ToString();
}

TEST(DialogueDatabase, EveryProblemIsReportedAtOnce) {
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(
        DialogueDatabase::LoadString("variables:\n  a: [1]\nquests:\n  - state: active\n", "m.yaml", problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 4);
}

TEST(DialogueDatabase, MissingFileIsAProblem) {
    std::vector<ContentProblem> problems;
    EXPECT_FALSE(DialogueDatabase::LoadFile("/nonexistent/dialogue.yaml", problems));
    ASSERT_EQ(problems.size(), 1u);
    // The path is reported as it was given, so the message tells which file could not be opened.
    EXPECT_EQ(problems[0].file, "/nonexistent/dialogue.yaml");
}

}  // namespace
}  // namespace cid
