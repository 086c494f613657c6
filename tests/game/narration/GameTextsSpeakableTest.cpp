// Every text the game shows can be read aloud: the texts of every scene of the build
// (and of the templates they place), the tutorial pages, the report maze's objectives,
// and the dialogue database's lines, quests and entries. A text the voice would
// misread is listed with where it is and the signs it could not read.

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/menus/TutorialScript.h"
#include "game/minigames/maze/MazeObjectives.h"
#include "game/narration/SpokenText.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Gathers the result over all the sources, so that one run lists each unreadable text instead of
// stopping at the first.
struct Tally {
    int texts = 0;
    std::vector<std::string> unspeakable;

    void See(const std::string& where, const std::string& text) {
        // Blank texts aren't counted either, so labels that are empty until the game fills them
        // don't raise the percentage.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
        ++texts;
        // What comes back are the signs the voice has no reading for; an empty result means the
        // whole text can be read.
        const std::string left = SpokenText::Unspeakable(text);
        if (!left.empty()) unspeakable.push_back(fmt::format("{}: \"{}\" (unread: \"{}\")", where, text, left));
    }
};

// Walks down the hierarchy without looking at whether an object is active, so panels that start
// hidden are checked as well. The place reported is the scene and the object's own name, not its
// full path.
void SeeObject(GameObject& o, const std::string& scene, Tally& tally) {
    const std::string where = scene + "/" + o.name();
    std::vector<Text*> texts;
    o.GetComponents(texts);
    for (const Text* t : texts) tally.See(where, t->text);
    std::vector<TutorialScript*> tutorials;
    o.GetComponents(tutorials);
    for (const TutorialScript* t : tutorials) {
        for (const std::string& s : t->titles) tally.See(where, s);
        for (const std::string& s : t->descriptions) tally.See(where, s);
    }
    std::vector<MazeObjectives*> objectives;
    o.GetComponents(objectives);
    for (const MazeObjectives* m : objectives) tally.See(where, m->description);
    for (Transform* child : o.transform().children()) SeeObject(child->gameObject(), scene, tally);
}

TEST(GameTexts, EveryTextTheGameShowsCanBeSpoken) {
    // Declared outside the harness's block because the counts are still needed after the game has
    // been torn down.
    Tally tally;
    {
        GameHarness game;
        ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
        // With an empty list the loop would check nothing and the test would pass.
        ASSERT_FALSE(game.library().buildList().empty());
        for (const std::string& scene : game.library().buildList()) {
            ASSERT_TRUE(game.Enter(scene)) << scene;
            // The roots are read after the scene has been entered, so objects it places from
            // templates are among them.
            for (GameObject* root : game.world().roots()) SeeObject(*root, scene, tally);
        }
    }
    std::vector<ContentProblem> problems;
    const std::filesystem::path database = std::filesystem::path(CID_CONTENT_DIR) / "dialogue" / "database.yaml";
    std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(database, problems);
    // A database that fails to load stops the test here, with the first problem as the message,
    // before db is dereferenced.
    ASSERT_TRUE(db) << (problems.empty() ? "" : problems.front().ToString());
    for (const Conversation& c : db->conversations)
        for (const DialogueNode& n : c.nodes) tally.See(fmt::format("database.yaml:{} ({})", n.line, c.title), n.text);
    for (const QuestDef& q : db->quests) {
        tally.See(fmt::format("database.yaml:{}", q.line), q.title);
        for (const QuestEntryDef& e : q.entries) tally.See(fmt::format("database.yaml:{}", e.line), e.description);
    }

    std::string listed;
    for (const std::string& u : tally.unspeakable) listed += "  " + u + "\n";
    EXPECT_TRUE(tally.unspeakable.empty()) << "texts the voice cannot read:\n" << listed;
    const int spoken = tally.texts - static_cast<int>(tally.unspeakable.size());
    // Printed on success too, so the share can be followed between runs. With no texts it shows
    // 100, which avoids dividing by zero.
    std::cout << fmt::format("[ figures  ] {} of {} game texts can be spoken ({:.1f} %)\n", spoken, tally.texts,
                             tally.texts ? 100.0 * spoken / tally.texts : 100.0);
}

}  // namespace
}  // namespace cid::test
