/*
 * Checks that the state of a DialogueSystem survives being written to a string and applied to
 * another system. The string is a header line followed by one line per variable, field, quest and
 * entry. A damaged string is refused whole, while names the database does not know are skipped and
 * counted. The tests compare systems by saving them again, since equal strings mean equal values
 * in every line. Refusals are also checked through the log, so the wording of the messages is part
 * of what is tested.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

class DialogueSaveStringTest : public testing::Test {
protected:
    // Declared before system, which is built from it: members are initialised in the order of
    // their declaration. Every system made from this pointer shares the one const database.
    std::shared_ptr<const DialogueDatabase> db = test::LoadDatabase(test::kSmallDatabase);
    DialogueSystem system{db};

    // Changes at least one value of each sort a save holds: number, flag and text, actor and item
    // fields, quest and entry states. Humor is 3 in the database, so here the kind of the value
    // changes too.
    void Play(DialogueSystem& s) {
        s.State().SetVariable("Pontos", 42.25);
        s.State().SetVariable("Water Box Concluido", true);
        s.State().SetActorField("Tia Mei", "Humor", "alegre");
        s.State().SetItemField("Senhor Almofadinhas", "State", true);
        s.Quests().SetQuestState("Boas vindas ", QuestState::Success);
        s.Quests().SetEntryState("Boas vindas ", 2, QuestState::Failure);
        s.Quests().SetQuestState("Bom vizinho", QuestState::Active);
    }
};

TEST_F(DialogueSaveStringTest, EveryValueComesBackExactly) {
    Play(system);
    // Texts that could break a format of quoted lines: quotes, backslashes, line breaks, control
    // bytes and bytes that are not valid UTF-8, the last one an encoded surrogate. The text with a
    // NUL needs its length of 8 spelled out, or the string would end after "nul".
    const std::string texts[] = {
        "",
        " Ana ",
        "diz \"oi\"",
        "barra \\ e \\n literal",
        "linha 1\nlinha 2\r\n\tfim",
        "João, ação, 🙂",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "\xff\xfe não é UTF-8 \xc3",
        "\xed\xa0\x80",
    };
    for (const std::string& text : texts) {
        system.State().SetVariable("Nome", text);
        system.State().SetActorField("Player", "Display Name", text);
        const std::string saved = system.SaveString().value();
        // The header, 3 actor fields, 1 item field, 3 variables, 3 quests and 5 entries make 16. A
        // line break inside a text must therefore be escaped, and a value added to the small
        // database changes this count.
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 16) << "one line per value, whatever the text";

        DialogueSystem loaded{db};
        ASSERT_TRUE(loaded.ApplySaveString(saved));
        // Saving what was loaded gives the same bytes, so the order of the lines and the form of
        // the numbers must be stable.
        EXPECT_EQ(loaded.SaveString(), saved);
        EXPECT_EQ(loaded.State().GetVariable("Nome"), DialogueValue(text));
        EXPECT_EQ(loaded.State().GetActorField("Player", "Display Name"), DialogueValue(text));
    }
    DialogueSystem loaded{db};
    ASSERT_TRUE(loaded.ApplySaveString(*system.SaveString()));
    EXPECT_EQ(loaded.State().GetVariable("Pontos"), DialogueValue(42.25));
    // Set by Play with spaces in its name and read here with underscores: both spellings reach the
    // same variable.
    EXPECT_EQ(loaded.State().GetVariable("Water_Box_Concluido"), DialogueValue(true));
    EXPECT_EQ(loaded.State().GetActorField("Tia Mei", "Humor"), DialogueValue("alegre"));
    EXPECT_EQ(loaded.State().GetItemField("Senhor_Almofadinhas", "State"), DialogueValue(true));
    EXPECT_EQ(loaded.Quests().GetQuestState("Boas vindas "), QuestState::Success);
    EXPECT_EQ(loaded.Quests().GetEntryState("Boas vindas ", 2), QuestState::Failure);
    // Play made Bom vizinho active, Reciclagem is active from the database, and Boas vindas has
    // left the list as a success. The titles come in the database's order.
    EXPECT_EQ(loaded.Quests().ActiveQuestTitles(), (std::vector<std::string>{"Bom vizinho", "Reciclagem"}));
}

TEST_F(DialogueSaveStringTest, TheFormIsReadableText) {
    system.State().SetVariable("Nome", "Zé \"o\" 1\n");
    const std::string saved = system.SaveString().value();
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "CidadelaDialogue 1");
    EXPECT_NE(saved.find("V \"Pontos\" n 0\n"), std::string::npos);
    // Quotes and line breaks are escaped, while é is written as it is.
    EXPECT_NE(saved.find("V \"Nome\" t \"Zé \\\"o\\\" 1\\n\"\n"), std::string::npos);
    EXPECT_NE(saved.find("V \"Water_Box_Concluido\" b false\n"), std::string::npos);
    // Item and variable names are written with underscores for spaces; the quest title in the next
    // check keeps its spaces.
    EXPECT_NE(saved.find("I \"Senhor_Almofadinhas\" \"State\" b false\n"), std::string::npos);
    EXPECT_NE(saved.find("Q \"Boas vindas \" active\nE \"Boas vindas \" 1 active\n"), std::string::npos);
}

TEST_F(DialogueSaveStringTest, SpecialNumbersRoundTrip) {
    // The numbers need an exact written form. Six significant digits, for example, would turn
    // 123456789012345 into 1.23457e+14 and fail the comparison.
    for (double n : {1e-5, -0.1, 1e300, 123456789012345.0, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        system.State().SetVariable("Pontos", n);
        DialogueSystem loaded{db};
        ASSERT_TRUE(loaded.ApplySaveString(*system.SaveString())) << n;
        EXPECT_EQ(loaded.State().GetVariable("Pontos"), DialogueValue(n));
    }
}

TEST_F(DialogueSaveStringTest, ADamagedSaveChangesNothingAndIsLogged) {
    Play(system);
    const std::string good = system.SaveString().value();
    const std::string header = "CidadelaDialogue 1\n";
    struct Case {
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"", "does not start with 'CidadelaDialogue 1'"},
        {"CidadelaDialogue 2\nV \"Pontos\" n 1\n", "does not start with"},
        {"V \"Pontos\" n 1\n", "does not start with"},
        {good.substr(0, good.size() - 6), "damaged save string, line 16"},  // cut inside the last line
        {header + "V \"Pontos\" n 7\nV \"Nome\" t \"aberto\n", "line 3: expected a closed, well-escaped quoted text"},
        {header + "V \"Pontos\" n sete\n", "line 2: expected a number"},
        {header + "V \"Pontos\" n 7x\n", "line 2: expected a number"},
        {header + "V \"Pontos\" x 7\n", "line 2: expected a value kind n, b or t"},
        {header + "V \"Water_Box_Concluido\" b sim\n", "expected true or false"},
        {header + "V \"Nome\" t \"a\\qb\"\n", "expected a closed, well-escaped quoted text"},
        {header + "V \"Nome\" t \"a\\x4\"\n", "expected a closed, well-escaped quoted text"},
        {header + "V \"Nome\" t \"a\tb\"\n", "expected a closed, well-escaped quoted text"},
        {header + "V \"Nome\" t \"a\" extra\n", "expected the end of the line"},
        {header + "Q \"Bom vizinho\" feito\n", "expected a quest state"},
        {header + "E \"Bom vizinho\" um active\n", "expected a whole number"},
        {header + "E \"Bom vizinho\" 99999999999 active\n", "expected a whole number"},
        {header + "X \"Bom vizinho\"\n", "unknown line kind 'X'"},
        {header + "A \"Player\"\n", "expected a quoted text"},
        {header + "V \"Pontos\" n 7\n" + std::string("\0", 1), "line 3"},
    };
    DialogueSystem target{db};
    // A value found neither in the database, which has 0, nor in the damaged saves, so that a
    // reset or a partial restore would show in the comparison.
    target.State().SetVariable("Pontos", 3);
    const std::string before = target.SaveString().value();
    for (const Case& c : cases) {
        // Several cases expect the same message, and one left from an earlier case would satisfy
        // the check.
        Log::Clear();
        EXPECT_FALSE(target.ApplySaveString(c.text)) << c.text;
        EXPECT_EQ(target.SaveString(), before) << c.text;
        EXPECT_TRUE(Log::Contains(c.logged))
            << c.text << " / " << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        EXPECT_TRUE(Log::Contains("nothing restored")) << c.text;
    }
}

TEST_F(DialogueSaveStringTest, ASaveSurvivesContentEdits) {
    // The save knows a variable, a field, a quest and an entry this database no longer has.
    const std::string saved =
        "CidadelaDialogue 1\r\n"
        "V \"Pontos\" n 12\r\n"
        "V \"Antiga\" n 5\n"
        "A \"Player\" \"Apelido\" t \"x\"\n"
        "A \"Fantasma\" \"Display Name\" t \"x\"\n"
        "I \"Senhor Almofadinhas\" \"State\" b true\n"
        "Q \"Quest removida\" active\n"
        "E \"Boas vindas \" 9 success\n"
        "E \"Boas vindas \" 1 success\n"
        "\n";
    ASSERT_TRUE(system.ApplySaveString(saved));
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(12));
    EXPECT_EQ(system.State().GetItemField("Senhor_Almofadinhas", "State"), DialogueValue(true));
    EXPECT_EQ(system.Quests().GetEntryState("Boas vindas ", 1), QuestState::Success);
    // Values the save does not name keep what they had: here the database's initial values.
    EXPECT_EQ(system.State().GetVariable("Nome"), DialogueValue(""));
    EXPECT_EQ(system.State().GetActorField("Player", "Display Name"), DialogueValue("Jogador"));
    EXPECT_EQ(system.Quests().GetQuestState("Reciclagem"), QuestState::Active);
    // The five are Antiga, the field Apelido, the actor Fantasma, the quest Quest removida and
    // entry 9 of a quest that has three.
    EXPECT_TRUE(Log::Contains("the save string names 5 values the database no longer has"));
}

TEST_F(DialogueSaveStringTest, KeepAllLoadedKeepsWhatTheSaveDoesNotNameAndResetDoesNot) {
    // Names Pontos alone, so Nome and Bom vizinho show what each mode does with the rest.
    const std::string saved = "CidadelaDialogue 1\nV \"Pontos\" n 12\n";
    system.State().SetVariable("Nome", "Ana");
    system.Quests().SetQuestState("Bom vizinho", QuestState::Success);
    ASSERT_TRUE(system.ApplySaveString(saved, SaveApplyMode::KeepAllLoaded));
    EXPECT_EQ(system.State().GetVariable("Nome"), DialogueValue("Ana"));
    EXPECT_EQ(system.Quests().GetQuestState("Bom vizinho"), QuestState::Success);

    // Applied to the same system, which still holds Ana and the success from above. Both go back
    // to what the database gives, and Pontos then takes its value from the save.
    ASSERT_TRUE(system.ApplySaveString(saved, SaveApplyMode::ResetToDatabase));
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(12));
    EXPECT_EQ(system.State().GetVariable("Nome"), DialogueValue(""));
    EXPECT_EQ(system.Quests().GetQuestState("Bom vizinho"), QuestState::Unassigned);
}

TEST_F(DialogueSaveStringTest, ApplyingNeverRunsLua) {
    int calls = 0;
    // Bound to a real function, so that running the saved text as a script would be counted.
    system.Functions().Bind("DisplayCredits", std::function<void()>([&] { ++calls; }));
    ASSERT_TRUE(system.ApplySaveString("CidadelaDialogue 1\nV \"Nome\" t \"DisplayCredits()\"\n"));
    EXPECT_EQ(system.State().GetVariable("Nome"), DialogueValue("DisplayCredits()"));
    EXPECT_EQ(calls, 0);
}

// One validated script used to grow a variable into a 20 MB save string, and the save
// file past what its reader takes.
TEST(DialogueSaveString, ContentCannotGrowTheStatePastWhatASaveHolds) {
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    // Each run adds 1000 characters. Eight runs reach 8000, and a ninth would make 9000, over the
    // limit of 8192.
    const std::string grow = "Variable['Nome'] = Variable['Nome'] .. ('x'):rep(1000)";
    // The bound of 100 ends the loop even if no run is ever refused.
    int grown = 0;
    while (grown < 100 && system.Lua().RunScript(grow, "test")) ++grown;
    EXPECT_EQ(grown, 8) << "the ninth run would pass the limit of a text";
    EXPECT_TRUE(Log::Contains("is longer than the 8192 a variable may hold"));
    EXPECT_EQ(system.State().GetVariable("Nome").Text().size(), 8000u) << "the failed run changed nothing";
    // The same limit holds for values set from C++, for variables and actor fields alike.
    EXPECT_FALSE(system.State().SetVariable("Nome", DialogueValue(std::string(9000, 'y'))));
    EXPECT_FALSE(system.State().SetActorField("Player", "Display Name", DialogueValue(std::string(9000, 'y'))));
    EXPECT_EQ(system.State().GetVariable("Nome").Text().size(), 8000u);

    const std::optional<std::string> saved = system.SaveString();
    ASSERT_TRUE(saved);
    // A state grown as far as scripts can take it here must still save and load.
    DialogueSystem loaded{test::LoadDatabase(test::kSmallDatabase)};
    EXPECT_TRUE(loaded.ApplySaveString(*saved));
}

TEST(DialogueSaveString, TooLongStringsAreNeitherWrittenNorRead) {
    std::string yaml = "variables:\n";
    for (int i = 0; i < 200; ++i) yaml += fmt::format("  v{}: \"\"\n", i);
    DialogueSystem system{test::LoadDatabase(yaml)};
    // Each text of 8000 is within the limit for one value, so every call succeeds. Only the total,
    // 200 times 8000 or 1,600,000 characters, goes over 1,048,576.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(system.State().SetVariable(fmt::format("v{}", i), DialogueValue(std::string(8000, 'z'))));
    EXPECT_FALSE(system.SaveString()) << "over the limit of a save string";
    EXPECT_TRUE(Log::Contains("more than the 1048576 a save may hold; not saved"));

    DialogueSystem target{test::LoadDatabase(test::kSmallDatabase)};
    const std::string before = target.SaveString().value();
    const std::string header = "CidadelaDialogue 1\n";
    // Empty lines are valid in a save, so here the length alone is the reason to refuse: the
    // header pushes it past kMaxBytes.
    EXPECT_FALSE(target.ApplySaveString(header + std::string(DialogueSaveString::kMaxBytes, '\n')));
    // The opposite case: the string is short enough as a whole, but its one text is over 8192.
    EXPECT_FALSE(target.ApplySaveString(header + "V \"Nome\" t \"" + std::string(9000, 'w') + "\"\n"));
    EXPECT_EQ(target.SaveString(), before);
}

}  // namespace
}  // namespace cid
