// A conversation played through the dialogue panel with taps, and the quest tracker
// display that follows the quest journal.

#include <gtest/gtest.h>

#include "DialogueSceneFixture.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialoguePanel.h"
#include "platform/dialogue/OverrideActorName.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cid::test {

namespace {

// Each test gets its own world holding a manager, the panel and a disabled starter on Mei. A
// conversation begins through the starter or through Dialogue, taps go through Click, and the
// helpers read back what the widgets show.
class DialoguePanelTest : public DialogueSceneTest {
protected:
    void SetUp() override {
        DialogueSceneTest::SetUp();
        AddManager();
        // Looked up only after AddManager, since the fixture creates no panel itself. A failed
        // assert in SetUp keeps the test body from running with a null panel.
        panel = world.FindObjectOfType<DialoguePanel>();
        ASSERT_NE(panel, nullptr);
        GameObject& npc = world.CreateObject("Mei");
        starter = &npc.AddComponent<ConversationStarter>();
        starter->conversation = "Conversa";
        // Disabled before the first step, so that no conversation begins until a test enables it.
        starter->SetEnabled(false);
        ui.Step();
    }

    GameObject& AddPlayer(const std::string& overrideName) {
        GameObject& player = world.CreateObject("Menina(Clone)");
        player.SetTag("Player");
        auto& o = player.AddComponent<OverrideActorName>();
        // The actor's key in the database, not its display name, which is Jogador.
        o.actor = "Player";
        o.SetOverrideName(overrideName);
        return player;
    }

    // The panel's list can hold buttons left from a longer menu, so inactive ones are skipped. The
    // texts keep the order of the list.
    std::vector<std::string> OfferedResponses() const {
        std::vector<std::string> texts;
        for (const Handle<Button>& b : panel->ResponseButtons())
            if (b && b->gameObject().activeInHierarchy()) texts.push_back(b->GetComponentInChildren<Text>(true)->text);
        return texts;
    }
    bool Shown() const { return panel->Window()->activeInHierarchy(); }

    std::string Tracker() const { return world.Find(QuestTrackerHud::kObjectName)->GetComponent<QuestTrackerHud>()->List()->text; }

    DialoguePanel* panel = nullptr;
    ConversationStarter* starter = nullptr;
};

TEST_F(DialoguePanelTest, TapsPlayAConversationToItsEndAndTheObserversHearOfIt) {
    AddPlayer("Ana");
    std::vector<std::string> heard;
    // The title carries the trailing space it has in the database. That space is also what
    // separates title and state in the expected "Boas vindas success".
    Dialogue::AddEntryObserver("Boas vindas ", 1, ObserverFrequency::EndOfConversation, 7,
                               [&heard](const std::string& title, QuestState state) {
                                   heard.push_back(title + std::string(ToString(state)));
                               });
    EXPECT_FALSE(Shown());

    starter->SetEnabled(true);
    ui.Step();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(panel->SpeakerName()->text, "Tia Mei") << "the actor's display name";
    EXPECT_EQ(panel->LineText()->text, "Olá, Bia! Você me ajuda?") << "a variable named in the line shows its value";
    // Pontos starts at 0, so the response that asks for at least 10 is withheld and two of the
    // three linked responses remain.
    EXPECT_EQ(OfferedResponses(), (std::vector<std::string>{"Claro!", "Agora não, [var=Ninguem]."}))
        << "a name that is not a variable shows as written";
    EXPECT_FALSE(panel->ContinueButton()->gameObject().activeInHierarchy());

    // This response's script sets entry 1 to success, the change the observer waits for. Its link
    // leads to node 4, spoken by Player.
    Click("Response 1");
    EXPECT_EQ(panel->SpeakerName()->text, "Ana") << "the override on the player's object";
    EXPECT_EQ(panel->LineText()->text, "Vou para sua casa.");
    EXPECT_TRUE(OfferedResponses().empty());
    EXPECT_TRUE(heard.empty()) << "observers are checked at the end of the conversation";

    Click("Continue Button");
    EXPECT_FALSE(Dialogue::IsConversationActive());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(heard, (std::vector<std::string>{"Boas vindas success"}));

    // Turned off first, so that turning it on is a change again.
    starter->SetEnabled(false);
    starter->SetEnabled(true);
    ui.Step();
    EXPECT_TRUE(Shown()) << "enabling the starter again starts the conversation again";
    // Buttons are numbered by what is offered, not by node. With node 2 withheld, the second
    // button stands for node 3, which has neither links nor a script.
    Click("Response 2");
    EXPECT_FALSE(Shown()) << "a response leading nowhere ends the conversation";
    EXPECT_EQ(heard.size(), 1u) << "nothing changed since the last check";
}

TEST_F(DialoguePanelTest, OnlyResponsesWhoseConditionHoldsGetAButton) {
    struct Case {
        double points;
        std::vector<std::string> offered;
    };
    // The condition is Pontos >= 10, so 9 and 10 sit on either side of the limit. Going back to 0
    // checks that a button shown once is hidden again.
    const Case cases[] = {
        {9, {"Claro!", "Agora não, [var=Ninguem]."}},
        {10, {"Claro!", "Só se eu ganhar pontos.", "Agora não, [var=Ninguem]."}},
        {0, {"Claro!", "Agora não, [var=Ninguem]."}},
    };
    for (const Case& c : cases) {
        Dialogue::SetVariable("Pontos", c.points);
        ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
        EXPECT_EQ(OfferedResponses(), c.offered) << c.points << " points";
        // Needed before the next round, because StartConversation refuses while a conversation is
        // running.
        Dialogue::StopConversation();
    }
    // The longest menu had three responses. The last round offers two, yet the list still holds
    // three.
    EXPECT_EQ(panel->ResponseButtons().size(), 3u) << "buttons are reused, not made again";
}

TEST_F(DialoguePanelTest, TheSpeakersNameIsTheOverrideWhileOneNamesIt) {
    struct Case {
        const char* what;
        const char* overrideName;
        bool enabled;
        const char* shown;
    };
    // An empty or disabled override falls back to the database's display name, Jogador.
    const Case cases[] = {
        {"override", "Ana", true, "Ana"},
        {"empty override", "", true, "Jogador"},
        {"disabled override", "Ana", false, "Jogador"},
    };
    for (const Case& c : cases) {
        GameObject& player = AddPlayer(c.overrideName);
        player.GetComponent<OverrideActorName>()->SetEnabled(c.enabled);
        ASSERT_TRUE(Dialogue::StartConversation("Conversa", Handle<GameObject>(player)));
        // The opening line is Mei's; only the line after this response is spoken by Player.
        Click("Response 1");
        EXPECT_EQ(panel->SpeakerName()->text, c.shown) << c.what;
        Dialogue::StopConversation();
        // The old player goes before the next is added, so that a round never finds the override
        // of the one before.
        world.Destroy(player);
        ui.Step();
    }
}

TEST_F(DialoguePanelTest, OneConversationAtATime) {
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    Click("Response 1");
    EXPECT_FALSE(Dialogue::StartConversation("Conversa"));
    // The starter is a second way in and must not replace the running conversation either.
    starter->SetEnabled(true);
    EXPECT_EQ(panel->LineText()->text, "Vou para sua casa.") << "the running conversation goes on";
}

TEST_F(DialoguePanelTest, TheTrackerShowsEachActiveQuestWithItsCurrentEntry) {
    // Each quest shows its title and its active entry, with a blank line between quests.
    // Reciclagem skips its first entry, already a success, and Bom vizinho is absent because the
    // database gives it no state.
    EXPECT_EQ(Tracker(), "Boas vindas \n- Fale com a tia Mei\n\nReciclagem\n- Leve a sucata ao ferro-velho");

    Dialogue::SetEntryState("Boas vindas ", 1, QuestState::Success);
    Dialogue::SetEntryState("Boas vindas ", 2, QuestState::Active);
    Dialogue::SetQuestState("Reciclagem", QuestState::Success);
    Dialogue::SetQuestState("Bom vizinho", QuestState::Active);
    ui.Step();
    // Bom vizinho is active but has no active entry yet, so its title stands alone.
    EXPECT_EQ(Tracker(), "Boas vindas \n- Vá para a casa da tia Mei\n\nBom vizinho");

    Dialogue::SetEntryState("Bom vizinho", 1, QuestState::Active);
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    // The two steps inside Click also refresh the tracker. This response runs no script, so the
    // quest states stay as set above.
    Click("Response 2");
    EXPECT_EQ(Tracker(), "Boas vindas \n- Vá para a casa da tia Mei\n\nBom vizinho\n- Ajude os vizinhos (0/4)");

    Dialogue::SetVariable("Sucata", 3);
    ui.Step();
    EXPECT_EQ(Tracker(), "Boas vindas \n- Vá para a casa da tia Mei\n\nBom vizinho\n- Ajude os vizinhos (3/4)")
        << "a counter in the shown entry counts up without any state changing";

    // Success and failure both take a quest off the list, and with no active quest left the text
    // is empty.
    Dialogue::SetQuestState("Boas vindas ", QuestState::Success);
    Dialogue::SetQuestState("Bom vizinho", QuestState::Failure);
    ui.Step();
    EXPECT_EQ(Tracker(), "");
}

}  // namespace
}  // namespace cid::test
