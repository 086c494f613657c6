// The quest tracker: which entry it watches, what it tells the managers when that entry
// changes, loaded lists, and the autosave a tenth of a second later.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/quests/QuestManager.h"
#include "game/quests/QuestStateManager.h"
#include "game/quests/QuestScenes.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"
#include "game/quests/SaveSlotWriter.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/ScriptedActionComponent.h"

namespace cid::test {

using Report = std::pair<std::string, int>;

// What the managers of every scene were told, in order.
std::vector<Report>& Told() {
    // Built on the first call, so components and the reset hook below can use the log whatever
    // order static objects are constructed in.
    static std::vector<Report> told;
    return told;
}

// The slots saved to, with the game time of each save.
std::vector<std::pair<int, double>>& Saved() {
    static std::vector<std::pair<int, double>> saved;
    return saved;
}

// Both logs are function statics and outlive every world, so they need this reset: a count such as
// `Saved().size() == 1` holds only if nothing from an earlier test is left in them.
const bool kReset = StaticState::Register("QuestManagerTest", [] {
    Told().clear();
    Saved().clear();
});

// Logs each call without passing it to the base class. It holds no data of its own, so reports
// stay readable after the scene with the manager is gone, and those of Cidade and Casa end up in
// one sequence.
class RecordingQuestStateManager : public QuestStateManager {
public:
    void UpdateState(const std::string& questName, int newState) override { Told().emplace_back(questName, newState); }
};
CID_REGISTER_COMPONENT(RecordingQuestStateManager);

// Writes no file. It notes the slot and the game time, which is what lets a test measure the delay
// between a change and its save.
class FakeSaveData : public Behaviour, public SaveSlotWriter {
public:
    void Save(int ID) override { Saved().emplace_back(ID, world().time().time); }
};
CID_REGISTER_COMPONENT(FakeSaveData);

namespace {

// The starting states give each case its quest: Alfa is at entry 2 because entry 1 is done, Gama
// is active with no active entry, and Delta has no state and stays out of the first list. The
// script of "Avança Alfa" needs its `break`: without it the loop would meet the entry it has just
// activated and run on to the end of the quest.
constexpr const char* kDatabase = R"(
actors:
  Narrador:
quests:
  - title: Alfa
    state: active
    entries:
      - { description: Um, state: success }
      - { description: Dois, state: active }
      - { description: Tres }
      - { description: Quatro }
  - title: Beta
    state: active
    entries:
      - { description: Um, state: active }
      - { description: Dois }
  - title: Gama
    state: active
    entries:
      - { description: Um }
  - title: Delta
    entries:
      - { description: Um }
      - { description: Dois }
conversations:
  - id: 1
    title: Avança Alfa
    nodes:
      - id: 0
        speaker: Narrador
        script: |
          local q = Quest["Alfa"]
          for n = 1, q.EntryCount do
            if q.Entry[n] == "active" then
              q.Entry[n] = "success"
              if n < q.EntryCount then q.Entry[n + 1] = "active" end
              break
            end
          end
  - id: 2
    title: Avança e sai
    nodes:
      - id: 0
        speaker: Narrador
        script: |
          Quest["Beta"].Entry[1] = "success"
          Quest["Beta"].Entry[2] = "active"
          SetName("Casa")
          ChangeScene()
  - id: 3
    title: Chama o rastreador
    nodes:
      - id: 0
        speaker: Narrador
        script: UpdateQuestManager()
)";

// Both scenes include these objects, so changing scene removes one tracker and brings up another.
constexpr const char* kManagers = R"(
  - name: Game Manager
    tag: GameManager
    components:
      - type: RecordingQuestStateManager
      - type: ChangeSceneScript
  - name: Tracker
    components:
      - type: QuestManager
)";

// Kept apart from the other managers so that `StartCity(false)` can build a city with nothing to
// save to.
constexpr const char* kSaveManager = R"(
  - name: SaveManager
    components:
      - type: FakeSaveData
)";

class QuestManagerTest : public testing::Test {
protected:
    void SetUp() override { w.Database(kDatabase); }

    void StartCity(bool withSave = true) {
        w.AddScene(SceneText("Cidade", std::string(kDialogueManager) + kManagers + (withSave ? kSaveManager : "")));
        w.AddScene(SceneText("Casa", std::string(kManagers) + kSaveManager));
        w.Enter("Cidade");
        ASSERT_NE(Dialogue::System(), nullptr) << "the database loads";
        // The tracker makes its first reports in this frame, so a test that looks only at later
        // changes clears `Told()` after this call.
        w.Frames(1);
    }

    static void Talk(const char* conversation) { ASSERT_TRUE(Dialogue::StartConversation(conversation)); }

    GameHarness w;
};

TEST_F(QuestManagerTest, TheFirstFrameTellsEachActiveQuestsFirstActiveEntryInTitleOrder) {
    StartCity();
    // Gama is told with 0: an active quest without an active entry is still reported and still
    // takes a place in both lists.
    EXPECT_EQ(Told(), (std::vector<Report>{{"Alfa", 2}, {"Beta", 1}, {"Gama", 0}}));
    EXPECT_EQ(QuestManager::activeQuestsName, (std::vector<std::string>{"Alfa", "Beta", "Gama"}));
    // The two lists run in parallel: the number at index i belongs to the title at index i.
    EXPECT_EQ(QuestManager::currentQuestsEntry, (std::vector<std::int32_t>{2, 1, 0}));
}

TEST_F(QuestManagerTest, CompletingAnEntryMovesOnlyThatQuestAndSavesATenthOfASecondLater) {
    StartCity();
    Told().clear();
    Talk("Avança Alfa");
    // No frame has run since the talk, so a change made inside a conversation is told by the time
    // `StartConversation` returns.
    EXPECT_EQ(Told(), (std::vector<Report>{{"Alfa", 3}}));
    EXPECT_EQ(QuestManager::currentQuestsEntry, (std::vector<std::int32_t>{3, 1, 0}));
    const double changedAt = w.world().time().time;
    // Five frames fall short of the delay and seven pass it, which pins the save to the sixth or
    // seventh.
    w.Frames(5);
    EXPECT_TRUE(Saved().empty());
    w.Frames(2);
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].first, 0);
    // A save can only happen on a frame step, so its time may miss 0.1 s by about a frame; the
    // tolerance allows one and a half.
    EXPECT_NEAR(Saved()[0].second - changedAt, 0.1, 1.5 * GameHarness::kFrame);
}

TEST_F(QuestManagerTest, TheLastEntryIsToldAgainAndNothingFurtherIsWatched) {
    StartCity();
    // Alfa starts at entry 2, so the talks move it to 3, then to 4, and the third closes entry 4
    // with no next one to activate. That last change is reported as 4 again.
    for (int i = 0; i < 3; ++i) Talk("Avança Alfa");
    EXPECT_EQ(Told().back(), (Report{"Alfa", 4}));
    const std::size_t told = Told().size();
    EXPECT_EQ(QuestManager::currentQuestsEntry[0], 4);
    Dialogue::SetEntryState("Alfa", 4, "failure");
    w.Frames(1);
    EXPECT_EQ(Told().size(), told) << "no observer is left on the finished quest";
}

TEST_F(QuestManagerTest, AChangeOutsideAConversationIsSeenAtTheEndOfThatFrame) {
    StartCity();
    Told().clear();
    GameObject& spot = w.world().CreateObject("Spot");
    auto& action = spot.AddComponent<ScriptedActionComponent>();
    // Two writes but one report: the tracker reads the journal at the end of the frame, when entry
    // 2 is already active, so the moment between the writes, with no active entry, is never told.
    action.entryStates = {{"Beta", 1, QuestState::Success}, {"Beta", 2, QuestState::Active}};
    action.Run();
    EXPECT_TRUE(Told().empty());
    w.Frames(1);
    EXPECT_EQ(Told(), (std::vector<Report>{{"Beta", 2}}));
}

TEST_F(QuestManagerTest, UpdateQuestManagerCalledTwiceStillSeesAChangeOnce) {
    StartCity();
    Talk("Chama o rastreador");
    Talk("Chama o rastreador");
    // Each rebuild may tell the whole list again, so the log is emptied before the change under
    // test. A second observer left by the second call would then show as a repeated Alfa report.
    Told().clear();
    Talk("Avança Alfa");
    w.Frames(1);
    EXPECT_EQ(Told(), (std::vector<Report>{{"Alfa", 3}}));
}

TEST_F(QuestManagerTest, AConversationThatAdvancesAndChangesSceneStillSaves) {
    StartCity();
    // One script both advances Beta and leaves the scene, so the tracker that scheduled the save
    // is gone before the tenth of a second has passed.
    Talk("Avança e sai");
    w.Frames(1);
    ASSERT_EQ(w.world().Get<SceneManager>().activeSceneName(), "Casa");
    ASSERT_EQ(Saved().size(), 1u) << "the pending save is written when its tracker goes";
    // Ten frames outlast the delay, so a second save from the old timer, or one caused by the new
    // tracker's first list, would show here.
    w.Frames(10);
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Told().back(), (Report{"Gama", 0})) << "the house's tracker rebuilt the list";
    EXPECT_EQ(QuestManager::currentQuestsEntry, (std::vector<std::int32_t>{2, 2, 0}));
}

TEST_F(QuestManagerTest, WithoutASaveManagerItTracksButNeverSaves) {
    StartCity(false);
    Talk("Avança Alfa");
    // Far beyond the seven frames within which a save arrives when there is something to save to.
    w.Frames(20);
    EXPECT_EQ(Told().back(), (Report{"Alfa", 3}));
    EXPECT_TRUE(Saved().empty());
}

TEST_F(QuestManagerTest, ARebuildWithNoActiveQuestLeavesTheListAsItWas) {
    StartCity();
    for (const char* title : {"Alfa", "Beta", "Gama"}) Dialogue::SetQuestState(title, "success");
    Told().clear();
    Talk("Chama o rastreador");
    EXPECT_TRUE(Told().empty());
    // The old titles stay although none of them is active any more, so the list alone does not
    // prove that a quest is running.
    EXPECT_EQ(QuestManager::activeQuestsName.size(), 3u);
}

TEST_F(QuestManagerTest, ALoadedListIsReactivatedToTheShorterLengthAndBadEntriesSkipTheJournal) {
    // These statics are set before the scene starts because the tracker takes them up in its first
    // frame. Three titles meet two numbers, so only the first two pairs are used and "Sem Lista"
    // is neither told nor looked up as an entry. Beta has two entries: its 7 reaches the managers
    // unchanged but is not written to the journal.
    QuestManager::loadedQuests = true;
    QuestManager::activeQuestsName = {"Delta", "Beta", "Sem Lista"};
    QuestManager::currentQuestsEntry = {2, 7};
    StartCity();
    EXPECT_EQ(Told(), (std::vector<Report>{{"Delta", 2}, {"Beta", 7}}));
    EXPECT_EQ(Dialogue::GetQuestState("Delta"), QuestState::Active);
    EXPECT_EQ(Dialogue::GetEntryState("Delta", 2), QuestState::Active);
    EXPECT_EQ(Dialogue::GetEntryState("Beta", 1), QuestState::Active) << "entry 7 is not written";
    EXPECT_TRUE(QuestManager::loadedQuests) << "until the tracker goes";
    w.world().Destroy(*w.Find("Tracker"));
    w.Frames(1);
    EXPECT_FALSE(QuestManager::loadedQuests);
}

// A quest finished without a rebuild stays listed in the save; loading it must not
// reopen it, or its turn-in would pay again and start the next quest a second time.
TEST_F(QuestManagerTest, ALoadedListedQuestThatTheJournalHoldsAsDoneStaysDone) {
    QuestManager::loadedQuests = true;
    QuestManager::activeQuestsName = {"Beta", "Delta"};
    QuestManager::currentQuestsEntry = {2, 1};
    // Done by hand instead of with `StartCity`, which also runs the first frame. Beta has to be
    // finished in the journal after the dialogue system exists but before the tracker applies the
    // loaded list.
    w.AddScene(SceneText("Cidade", std::string(kDialogueManager) + kManagers + kSaveManager));
    w.Enter("Cidade");
    ASSERT_NE(Dialogue::System(), nullptr);
    Dialogue::SetQuestState("Beta", QuestState::Success);
    Dialogue::SetEntryState("Beta", 2, QuestState::Success);
    w.Frames(1);
    EXPECT_EQ(Told(), (std::vector<Report>{{"Beta", 2}, {"Delta", 1}})) << "the managers still see how it ended";
    EXPECT_EQ(Dialogue::GetQuestState("Beta"), QuestState::Success);
    EXPECT_EQ(Dialogue::GetEntryState("Beta", 2), QuestState::Success);
    EXPECT_EQ(Dialogue::GetQuestState("Delta"), QuestState::Active);
}

TEST_F(QuestManagerTest, AChangeForAnUntrackedTitleIsToldAsEntryZero) {
    StartCity();
    Told().clear();
    // Delta is not in the tracked list, so there is no entry number to report. The managers get
    // the same 0 as for Gama, which is tracked but has no active entry.
    w.Get<QuestManager>("Tracker")->OnQuestStateChanged("Delta", QuestState::Active);
    EXPECT_EQ(Told(), (std::vector<Report>{{"Delta", 0}}));
}

TEST_F(QuestManagerTest, ARemovedTrackerLeavesNoObserverNorFunction) {
    StartCity();
    // The system belongs to the Dialogue Manager object, so this reference outlives the tracker
    // destroyed below.
    DialogueSystem& system = *Dialogue::System();
    EXPECT_TRUE(system.Functions().IsBound("UpdateQuestManager"));
    w.world().Destroy(*w.Find("Tracker"));
    w.Frames(1);
    EXPECT_EQ(system.Quests().ObserverCount(), 0u);
    EXPECT_FALSE(system.Functions().IsBound("UpdateQuestManager"));
}

// Titles are told in byte order of their UTF-8 text: an accented first letter sorts after
// every plain one.
TEST(QuestManagerOrder, TitlesAreToldInByteOrder) {
    // This test brings its own harness because the fixture would install the other database. In
    // UTF-8, "ç" begins with byte C3 and "c" is 63, so "Praca" comes before "Praça"; "Á" also
    // begins with C3, which puts it after the "Z" at 5A.
    GameHarness w;
    w.Database(R"(
quests:
  - {title: Ávila, state: active, entries: [{description: a, state: active}]}
  - {title: Zebra, state: active, entries: [{description: a, state: active}]}
  - {title: Entulhos na Praça, state: active, entries: [{description: a, state: active}]}
  - {title: Entulhos na Praca, state: active, entries: [{description: a, state: active}]}
conversations: []
)");
    ASSERT_TRUE(w.Scene(SceneText("Cidade", std::string(kDialogueManager) + kManagers)));
    w.Frames(1);
    EXPECT_EQ(Told(), (std::vector<Report>{{"Entulhos na Praca", 1}, {"Entulhos na Praça", 1}, {"Zebra", 1}, {"Ávila", 1}}));
}

}  // namespace
}  // namespace cid::test
