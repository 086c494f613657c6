/*
 * Checks how [var=Name] tags in shown text are replaced with values from the dialogue state, and
 * how the names in such tags are listed.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueState.h"
#include "platform/dialogue/DialogueTestDatabase.h"
#include "platform/dialogue/DialogueText.h"

namespace cid {
namespace {

TEST(DialogueText, FillsEveryKnownVariableAndLeavesTheRestAsWritten) {
    auto db = test::LoadDatabase("variables: { Nome: Ana, Papeis: 3, Water Box Concluido: true }\n");
    DialogueState state(*db);
    // Nome now holds a tag of its own; were the output scanned again, the third case would end in
    // 3.
    state.SetVariable("Nome", DialogueValue("[var=Papeis]"));
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Papéis ([var=Papeis]/6)", "Papéis (3/6)"},
        {"[var=Water Box Concluido] e [var=Water_Box_Concluido]", "true e true"},
        {"Olá, [var=Nome]!", "Olá, [var=Papeis]!"},  // a value is shown, never read as markup
        {"[var=Ninguem] [var=Papeis]", "[var=Ninguem] 3"},
        {"[var=Papeis", "[var=Papeis"},
        {"[var=]", "[var=]"},
        {"sem nada", "sem nada"},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogueText::Fill(c.text, state), c.shown) << c.text;
    // The unclosed tag at the end gives no name, just as Fill leaves it as written.
    EXPECT_EQ(DialogueText::Variables("a [var=X] b [var=Y Z] [var=W"), (std::vector<std::string_view>{"X", "Y Z"}));
}

}  // namespace
}  // namespace cid
