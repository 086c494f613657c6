// The Dialogue Manager's life across scenes, and the facade game code calls.

#include <gtest/gtest.h>

#include "DialogueSceneFixture.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace cid::test {
namespace {

// Adds a count of live components to the scene fixture, so that a test can tell one manager, or
// one of its displays, from two.
class DialogueManagerTest : public DialogueSceneTest {
protected:
    template <typename T>
    std::size_t Count() {
        std::vector<T*> found;
        world.FindObjectsOfType(found);
        return found.size();
    }
};

TEST_F(DialogueManagerTest, SurvivesASceneChangeAndALaterOneGivesWay) {
    // Both scenes bring a manager of their own, as they would if each could also be the first
    // scene loaded.
    const auto withManager = [this](World& w) {
        w.CreateObject("Chão");
        AddManager();
        return true;
    };
    world.Get<SceneManager>().AddScene("Bairro", withManager);
    world.Get<SceneManager>().AddScene("Casa", withManager);
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneImmediate("Bairro"));
    DialogueManager* first = DialogueManager::Instance();
    ASSERT_NE(first, nullptr);
    // Values that differ from the database's starting ones: if the second manager took over, or
    // the first were rebuilt, they would be lost.
    Dialogue::SetVariable("Pontos", 7.0);
    Dialogue::SetEntryState("Boas vindas ", 2, QuestState::Active);

    world.Get<SceneManager>().LoadScene("Casa");
    // LoadScene does not switch at once, unlike LoadSceneImmediate above. The frames let the load
    // happen and the surplus manager be removed, which takes effect at the end of a frame.
    ui.Step(2);
    EXPECT_EQ(DialogueManager::Instance(), first);
    EXPECT_EQ(Count<DialogueManager>(), 1u);
    EXPECT_EQ(Count<QuestTrackerHud>(), 1u) << "the later manager's displays go with it";
    // The lookup by name must also lead to the first manager's object, not to a leftover of the
    // second.
    EXPECT_EQ(world.Find(DialogueManager::kObjectName), &first->gameObject());
    EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue(7.0));
    EXPECT_EQ(Dialogue::GetEntryState("Boas vindas ", 2), QuestState::Active);
}

TEST_F(DialogueManagerTest, RemovingItEndsTheStateAndTheNextStartsFromTheDatabase) {
    DialogueManager& first = AddManager();
    Dialogue::SetVariable("Pontos", 7.0);
    Dialogue::SetQuestState("Bom vizinho", "active");
    // Left running on purpose: removing the manager must end it, and the next manager must be able
    // to start the same conversation.
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    world.Destroy(first.gameObject());
    ui.Step();
    EXPECT_EQ(DialogueManager::Instance(), nullptr);
    EXPECT_FALSE(Dialogue::IsConversationActive());

    // The new manager reads the database afresh, so Pontos is back at 0 and the quest is
    // unassigned.
    AddManager();
    EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue(0.0));
    EXPECT_EQ(Dialogue::GetQuestState("Bom vizinho"), QuestState::Unassigned);
    EXPECT_FALSE(Dialogue::IsConversationActive());
    EXPECT_TRUE(Dialogue::StartConversation("Conversa"));
}

TEST_F(DialogueManagerTest, AManagerAddedWhileTheOldOneIsBeingRemovedTakesOver) {
    DialogueManager& first = AddManager();
    Dialogue::SetVariable("Pontos", 7.0);
    world.Destroy(first.gameObject());
    // The first manager is only marked at this point and still exists, yet the second takes its
    // place at once.
    DialogueManager& second = AddManager();
    EXPECT_EQ(DialogueManager::Instance(), &second);
    // The old manager is torn down at the end of this frame, after the new one has registered. Its
    // cleanup must not clear the instance that now belongs to the second, so the check is
    // repeated.
    ui.Step();
    EXPECT_EQ(DialogueManager::Instance(), &second);
    EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue(0.0));
}

// Without a service, and with one whose database did not load, game code runs on.
TEST_F(DialogueManagerTest, TheFacadeWithoutAServiceDoesNothing) {
    struct Case {
        const char* what;
        bool addManager;
    };
    // The order matters: the case without a manager must run first, because the manager added by
    // the second one stays in the world. The log and the notice checked after the loop come from
    // that second case.
    for (const Case c : {Case{"no manager", false}, Case{"database missing", true}}) {
        SCOPED_TRACE(c.what);
        if (c.addManager) AddManager("dialogue/ausente.yaml");
        EXPECT_FALSE(Dialogue::IsAvailable());
        Dialogue::SetVariable("Pontos", 3.0);
        Dialogue::SetVariable("Nome", "Ana");
        Dialogue::SetVariable("Water Box Concluido", true);
        EXPECT_EQ(Dialogue::GetVariable("Pontos"), DialogueValue());
        Dialogue::SetActorField("Player", "Display Name", "Ana");
        EXPECT_EQ(Dialogue::GetActorField("Player", "Display Name"), DialogueValue());
        Dialogue::SetItemField("Senhor Almofadinhas", "State", true);
        EXPECT_FALSE(Dialogue::GetItemField("Senhor Almofadinhas", "State").AsBool());
        Dialogue::SetQuestState("Bom vizinho", QuestState::Active);
        Dialogue::SetEntryState("Bom vizinho", 1, "success");
        EXPECT_EQ(Dialogue::GetQuestState("Bom vizinho"), QuestState::Unassigned);
        EXPECT_EQ(Dialogue::GetEntryState("Bom vizinho", 1), QuestState::Unassigned);
        EXPECT_EQ(Dialogue::EntryCount("Bom vizinho"), 0);
        EXPECT_EQ(Dialogue::GetEntryDescription("Bom vizinho", 1), "");
        EXPECT_TRUE(Dialogue::ActiveQuestTitles().empty());
        // The observer is added and removed with no service to hold it, and the failure inside
        // would show if it were ever called.
        Dialogue::AddEntryObserver("Bom vizinho", 1, ObserverFrequency::EndOfConversation, 1,
                                   [](const std::string&, QuestState) { ADD_FAILURE(); });
        Dialogue::RemoveEntryObserver("Bom vizinho", 1, ObserverFrequency::EndOfConversation, 1);
        EXPECT_FALSE(Dialogue::BindFunction("addPoints", ScriptOperation(std::function<void(double)>([](double) {}))));
        Dialogue::UnbindFunction("addPoints");
        EXPECT_TRUE(Dialogue::Evaluate(QuestCondition{})) << "a condition asking for nothing holds";
        // GetQuestState above answers Unassigned, yet a condition asking for Unassigned does not
        // hold. Without a service, a condition that asks for something fails, even the script
        // "true", so gated content stays shut instead of opening by accident.
        EXPECT_FALSE(Dialogue::Evaluate(QuestCondition{{{"Bom vizinho", QuestState::Unassigned}}, ""}));
        EXPECT_FALSE(Dialogue::Evaluate(QuestCondition{{}, "true"}));
        Dialogue::Run(ScriptedAction{{{"Bom vizinho", QuestState::Active}}, {}, {}, "Variable.Pontos = 1"});
        EXPECT_FALSE(Dialogue::StartConversation("Conversa"));
        EXPECT_FALSE(Dialogue::IsConversationActive());
        Dialogue::StopConversation();
        EXPECT_EQ(Dialogue::SaveString(), "");
        EXPECT_FALSE(Dialogue::ApplySaveString("lixo"));

        GameObject& npc = world.CreateObject("Mei");
        auto& starter = npc.AddComponent<ConversationStarter>();
        starter.conversation = "Conversa";
        // Adding the component to an active object has already enabled it, before its conversation
        // was set. Switching it off and on enables it again with the title in place, and still
        // nothing may start.
        starter.SetEnabled(false);
        starter.SetEnabled(true);
        ui.Step();
        EXPECT_FALSE(Dialogue::IsConversationActive());
    }
    EXPECT_TRUE(Log::Contains("dialogue/ausente.yaml")) << "the missing database is reported";
    // The notice is looked up by name, and both its presence and its text are checked, because the
    // log alone would not reach the player.
    GameObject* notice = world.Find(DialogueManager::kLoadFailureName);
    ASSERT_TRUE(notice) << "the player is told on screen";
    ASSERT_TRUE(notice->GetComponent<Text>());
    EXPECT_EQ(notice->GetComponent<Text>()->text, DialogueManager::kLoadFailureText);
}

TEST_F(DialogueManagerTest, AFunctionBoundToABehaviourStopsWithIt) {
    struct Counter : Behaviour {
        double total = 0;
        void Add(double n) { total += n; }
    };
    // The manager has to come before BindFunction, which returns false when there is no service to
    // bind to.
    AddManager();
    GameObject& o = world.CreateObject("Contador");
    Counter& counter = o.AddComponent<Counter>();
    ASSERT_TRUE(Dialogue::BindFunction("addPoints", counter, &Counter::Add));
    const ScriptedAction award{{}, {}, {}, "addPoints(2.5)"};
    Dialogue::Run(award);
    EXPECT_EQ(counter.total, 2.5);

    world.Destroy(o);
    ui.Step();
    // The same call as before, now with its target gone. It must neither fail nor touch the
    // removed behaviour, and the test itself no longer reads counter, whose object has been
    // destroyed.
    Dialogue::Run(award);
    EXPECT_TRUE(Dialogue::System()->Functions().IsBound("addPoints"))
        << "the binding stays until unbound or replaced; its calls just reach nobody";
}

TEST_F(DialogueManagerTest, ASaveStringMovesTheStateBetweenManagers) {
    DialogueManager& first = AddManager();
    Dialogue::SetVariable("Sucata", 4.0);
    Dialogue::SetEntryState("Reciclagem", 2, QuestState::Success);
    // The text is copied out before the manager is removed, because the state it describes ends
    // with that manager.
    const std::string saved = Dialogue::SaveString().value();
    world.Destroy(first.gameObject());
    ui.Step();

    AddManager();
    // A snapshot of the untouched state. Comparing whole save strings shows that the damaged one
    // changed nothing at all, which checking a few variables would not.
    const std::string fresh = Dialogue::SaveString().value();
    EXPECT_FALSE(Dialogue::ApplySaveString("não é um save"));
    EXPECT_EQ(Dialogue::SaveString(), fresh) << "a damaged save string changes nothing";
    // Applied to a manager that started from the database, so both values below can come only from
    // the save string.
    ASSERT_TRUE(Dialogue::ApplySaveString(saved));
    EXPECT_EQ(Dialogue::GetVariable("Sucata"), DialogueValue(4.0));
    EXPECT_EQ(Dialogue::GetEntryState("Reciclagem", 2), QuestState::Success);
}

}  // namespace
}  // namespace cid::test
