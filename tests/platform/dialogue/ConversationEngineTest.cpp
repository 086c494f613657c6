/*
 * Plays conversations through the engine of a DialogueSystem and checks which node is current,
 * which responses are offered and which events listeners receive. Start enters a conversation,
 * Choose follows a response, Continue moves on where there is none to choose, and Stop ends it
 * early. Conditions and scripts read and change the system's state, so several tests set a
 * variable and start the same conversation again to see another path taken.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

class ConversationEngineTest : public testing::Test {
protected:
    // Must be declared before engine, which is a reference obtained from it; members are
    // initialised in order of declaration.
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    ConversationEngine& engine = system.Conversations();
    std::vector<std::string> events;

    void SetUp() override {
        engine.AddListener({
            [this](const Conversation& c) { events.push_back("start " + c.title); },
            [this](const DialogueNode& n) { events.push_back("node " + std::to_string(n.id)); },
            [this](const Conversation& c) { events.push_back("end " + c.title); },
        });
    }
    std::vector<std::string> ResponseTexts() const {
        std::vector<std::string> texts;
        for (const DialogueNode* n : engine.Responses()) texts.push_back(n->text);
        return texts;
    }
};

TEST_F(ConversationEngineTest, ResponsesAreOfferedWhileTheirConditionHolds) {
    ASSERT_TRUE(engine.Start("Conversa"));
    EXPECT_EQ(engine.CurrentNode()->text, "Olá, tudo bem?");
    EXPECT_EQ(engine.SpeakerName(), "Tia Mei");
    EXPECT_EQ(ResponseTexts(), (std::vector<std::string>{"Mais ou menos."}));
    EXPECT_FALSE(engine.Continue()) << "a response must be chosen";
    // Stop also notifies the listeners, which is where the first "end Conversa" in the list below
    // comes from.
    engine.Stop();

    system.State().SetVariable("Pontos", 10);
    ASSERT_TRUE(engine.Start("Conversa"));
    EXPECT_EQ(ResponseTexts(), (std::vector<std::string>{"Tudo ótimo!", "Mais ou menos."}));
    // The script raises Pontos from 10 to 11. The chosen response raises no node event of its own,
    // so the events go from node 0 straight to node 4.
    ASSERT_TRUE(engine.Choose(0));  // its script runs; it is not shown again
    EXPECT_EQ(system.State().GetVariable("Pontos"), DialogueValue(11));
    EXPECT_EQ(engine.CurrentNode()->text, "Que bom!");
    EXPECT_TRUE(engine.Responses().empty());
    // Node 4 offers no responses and nothing follows it, so Continue succeeds by ending the
    // conversation.
    EXPECT_TRUE(engine.Continue());
    EXPECT_FALSE(engine.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"start Conversa", "node 0", "end Conversa", "start Conversa", "node 0",
                                                "node 4", "end Conversa"}));
}

TEST_F(ConversationEngineTest, TheFirstLinkWhoseConditionHoldsFollows) {
    ASSERT_TRUE(engine.Start("Conversa"));
    // Pontos has not been raised here, so "Mais ou menos." is the only response and has index 0.
    // Link 5 is tried first and fails its condition, which leaves 4.
    ASSERT_TRUE(engine.Choose(0));  // "Mais ou menos." links to 5 (Nome is Ana) and 4
    EXPECT_EQ(engine.CurrentNode()->id, 4);
    engine.Stop();

    system.State().SetVariable("Nome", "Ana");
    ASSERT_TRUE(engine.Start("Conversa"));
    ASSERT_TRUE(engine.Choose(0));
    EXPECT_EQ(engine.CurrentNode()->id, 5);
    // An index past the offered responses is refused.
    EXPECT_FALSE(engine.Choose(3));
}

TEST_F(ConversationEngineTest, OneConversationAtATime) {
    ASSERT_TRUE(engine.Start("Conversa"));
    EXPECT_FALSE(engine.Start("Avança"));
    EXPECT_EQ(engine.Current()->title, "Conversa");
    EXPECT_FALSE(engine.Start("Inexistente"));
    engine.Stop();
    // With no conversation running, the refusal can come only from the unknown title, and that is
    // logged.
    EXPECT_FALSE(engine.Start("Inexistente"));
    EXPECT_TRUE(Log::Contains("no conversation 'Inexistente'"));
    EXPECT_FALSE(engine.Continue());
    EXPECT_FALSE(engine.Choose(0));
}

TEST_F(ConversationEngineTest, DisplayNamesComeFromTheOverrideThenTheField) {
    EXPECT_EQ(engine.DisplayName("Player"), "Jogador");
    system.State().SetActorField("Player", "Display Name", "Ana");
    EXPECT_EQ(engine.DisplayName("Player"), "Ana");
    EXPECT_EQ(engine.DisplayName("Sem Nome"), "Sem Nome");
    // The override answers with an empty text for other actors, which means no opinion: Player
    // falls through to its "Display Name" field. An actor without that field is shown by its own
    // name.
    engine.SetDisplayNameOverride([](std::string_view actor) { return actor == "Tia Mei" ? "Mei" : ""; });
    EXPECT_EQ(engine.DisplayName("Tia Mei"), "Mei");
    EXPECT_EQ(engine.DisplayName("Player"), "Ana");
}

TEST_F(ConversationEngineTest, ScriptsMayEndTheConversationUnderThem) {
    auto db = test::LoadDatabase(R"(
actors: { A: }
conversations:
  - id: 1
    title: C
    nodes:
      - { id: 0, speaker: A, text: "", links: [1], script: ChangeScene() }
      - { id: 1, speaker: A, text: depois }
  - id: 2
    title: Laço
    nodes:
      - { id: 0, speaker: A, links: [1] }
      - { id: 1, speaker: A, links: [0] }
)");
    DialogueSystem s{db};
    // The script of node 0 stops the conversation while Start is still entering it. Start still
    // returns true, the engine must not go on to node 1, and the end is announced once.
    s.Functions().Bind("ChangeScene", std::function<void()>([&] { s.Conversations().Stop(); }));
    int ended = 0;
    s.Conversations().AddListener({nullptr, nullptr, [&](const Conversation&) { ++ended; }});
    ASSERT_TRUE(s.Conversations().Start("C"));
    EXPECT_FALSE(s.Conversations().IsActive());
    EXPECT_EQ(ended, 1);

    // Nodes 0 and 1 link to each other and neither has text to wait on, so following them would
    // never finish. The engine ends the conversation and logs it.
    ASSERT_TRUE(s.Conversations().Start("Laço"));
    EXPECT_FALSE(s.Conversations().IsActive());
    EXPECT_TRUE(Log::Contains("conversation 'Laço' loops through nodes without text"));
}

TEST_F(ConversationEngineTest, AListenerMayRemoveItselfWhileCalled) {
    int id = 0;
    int calls = 0;
    // The callback reads id by reference when Start calls it, by which time AddListener has
    // returned and id is set. Removal happens while the engine is calling its listeners, and the
    // second Start must not reach this one.
    id = engine.AddListener({[&](const Conversation&) {
        ++calls;
        engine.RemoveListener(id);
    }});
    engine.Start("Conversa");
    engine.Stop();
    engine.Start("Conversa");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cid
