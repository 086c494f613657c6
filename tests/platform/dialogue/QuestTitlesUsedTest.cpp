/*
 * Checks that a declaration of quest titles remembers the file and line that made it, and that the
 * validator reports a title missing its trailing space at that very place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DialogueSceneFixture.h"
#include "DialogueTestDatabase.h"
#include "platform/dialogue/DialogueValidator.h"
#include "platform/dialogue/QuestTitlesUsed.h"

namespace cid::test {
namespace {

TEST(QuestTitlesUsed, ADeclarationIsCheckedAtTheLineThatMadeIt) {
    // The + 1 holds only while Declare sits on the very next line.
    const int line = __LINE__ + 1;
    QuestTitlesUsed::Declare({"Boas vindas ", "Boas vindas", "Reciclagem"});
    const QuestTitlesUsed::Declaration& d = QuestTitlesUsed::All().back();
    EXPECT_EQ(std::filesystem::path(d.file).filename(), "QuestTitlesUsedTest.cpp");
    EXPECT_EQ(d.line, line);

    const auto problems = DialogueValidator::QuestTitles(*LoadDatabase(kSceneDatabase), d.quests, d.file, d.line);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, line);
    // The closing quote right after the s picks out the title without the trailing space.
    EXPECT_NE(problems[0].message.find("'Boas vindas'"), std::string::npos) << "titles are exact: " << problems[0].message;
}

}  // namespace
}  // namespace cid::test
