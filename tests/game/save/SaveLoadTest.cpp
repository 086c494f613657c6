// Saving the whole game to a slot and loading it back from the title screen: every
// owner's state, the scene and the avatar's place in it, the dialogue state seen by
// the scene's first frame, refused files, the autosave after a load, and a new game.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/quests/QuestManager.h"
#include "game/save/ButtonLoad.h"
#include "game/save/ExitGame.h"
#include "game/save/LoadData.h"
#include "game/save/SaveData.h"
#include "game/save/SaveSlotSummary.h"
#include "game/scenes/ChangeSceneScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"
#include "support/GameHarness.h"

namespace cid::test {

// The value of "Buracos" each scene's first frame saw.
std::vector<double>& PotholesSeen() {
    // Created on the first call, so the list exists whichever static initialiser or scene asks for
    // it first.
    static std::vector<double> seen;
    return seen;
}

// Joins the list to the process-wide state that Restart forgets: after a restart it holds only
// what scenes of the new run have seen.
const bool kSeenReset = StaticState::Register("SaveLoadTest", [] { PotholesSeen().clear(); });

// Placed in every walkable scene to catch the dialogue state at Start. A load that restored the
// variables only after the scene had started would leave an old value here.
class RecordsPotholesAtStart : public Behaviour {
public:
    void Start() override { PotholesSeen().push_back(Dialogue::GetVariable("Buracos").AsNumber()); }
};
CID_REGISTER_COMPONENT(RecordsPotholesAtStart);

namespace {

// Each run of the conversation completes the first active entry, activates the one after it and
// adds one to "Buracos". From the start state, one run gives success, active, unassigned and a
// count of 1; a second gives success, success, active and 2. On the last entry there is no next
// one to activate. The space at the end of the quest title is part of its key and has to be
// repeated wherever the quest is named.
constexpr const char* kDatabase = R"(
actors:
  Narrador:
  Player:
items:
  Senhor Almofadinhas:
    State: false
variables:
  Pontos: 0
  Moedas: 0
  Nome: ""
  Buracos: 0
quests:
  - title: "Boas vindas "
    state: active
    entries:
      - { description: Um, state: active }
      - { description: Dois }
      - { description: Tres }
conversations:
  - id: 1
    title: Avança
    nodes:
      - id: 0
        speaker: Narrador
        script: |
          local q = Quest["Boas vindas "]
          for n = 1, q.EntryCount do
            if q.Entry[n] == "active" then
              q.Entry[n] = "success"
              if n < q.EntryCount then q.Entry[n + 1] = "active" end
              break
            end
          end
          Variable["Buracos"] = Variable["Buracos"] + 1
)";

constexpr const char* kAvatar = R"(template: Avatar
components:
  - type: PlayerManagerScript
)";

// The load button starts disabled, and it is up to ButtonLoad to enable it when slot 0 has a file.
// The dialogue and save objects exist only in this scene, so a test has to pass through it before
// playing in the others. The scene title given to LoadData is the one the slot's summary shows.
constexpr const char* kTitle = R"(scene: Title
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: SaveManager
    components:
      - type: SaveData
      - type: LoadData
        sceneTitles: [{scene: Cidade, title: A cidade}]
  - name: Main Canvas
    components:
      - type: Canvas
    children:
      - name: Carregar
        components:
          - type: RectTransform
            sizeDelta: [200, 80]
          - type: Image
          - type: Button
            interactable: false
            onClick:
              - {target: Carregar, method: TaskOnClick}
          - type: ButtonLoad
            ID: 0
            message: Aviso
            summary: Resumo
      - name: Resumo
        components:
          - type: RectTransform
            anchoredPosition: [0, -100]
            sizeDelta: [400, 40]
          - type: Text
      - name: Aviso
        components:
          - type: RectTransform
            anchoredPosition: [0, -200]
            sizeDelta: [400, 40]
          - type: Text
  - name: Novo Jogo
    components:
      - type: ExitGame
)";

// {0}: scene name, {1}: where a first visit places the avatar.
std::string Walkable(const char* name, const char* at) {
    // `at` is pasted in as YAML and must be a list such as "[4, 0, 2]". The number in a coin's
    // name is the one given to CollectsPersist::Collect: after Collect(1), "Moeda (1)" is gone
    // when the scene is loaded.
    return std::string("scene: ") + name + R"(
objects:
  - name: Spawner
    components:
      - type: PlayerSpawnerScript
        playerMale: Avatar
        playerFemale: Avatar
        initialPosition: )" + at + R"(
  - name: Game Manager
    tag: GameManager
    components:
      - type: ChangeSceneScript
  - name: Tracker
    components:
      - type: QuestManager
  - name: Watcher
    components:
      - type: RecordsPotholesAtStart
  - name: Moeda (1)
  - name: Moeda (2)
)";
}

class SaveLoadTest : public testing::Test, public GameHarness {
protected:
    // Three scenes make up the build list, which is why a record carries three avatar positions
    // and a scene number of 9 is out of range.
    void SetUp() override {
        Database(kDatabase);
        ASSERT_TRUE(Template(kAvatar));
        ASSERT_TRUE(AddScene(kTitle));
        ASSERT_TRUE(AddScene(Walkable("Cidade", "[4, 0, 2]")));
        ASSERT_TRUE(AddScene(Walkable("Casa", "[1, 0, 1]")));
    }

    // From the title into the city, as a fresh game does, and one frame of it.
    void PlayCity() {
        ASSERT_TRUE(Enter("Title"));
        Frames(1);
        ASSERT_TRUE(Enter("Cidade"));
        Frames(1);
    }

    // Advances the welcome quest in the city and lets the autosave run.
    void AdvanceAndSave() {
        // The conversation changes the quest, the tracker notices, and the save starts after a
        // short delay that the ten frames cover. Waiting for the writes then makes the file ready
        // to be read.
        ASSERT_TRUE(Dialogue::StartConversation("Avança"));
        Frames(10);
        ASSERT_TRUE(XMLOp::WaitForWrites());
    }

    // A later run of the game: every process-wide state forgotten, back at the title.
    void Restart() {
        // The save file stays on disk, so what a test finds again after this came from there. The
        // dialogue database is given again after the reset, and the title is entered last so that
        // its load button looks at the slot afresh.
        StaticState::ResetAll();
        Database(kDatabase);
        ASSERT_TRUE(Enter("Title"));
        Frames(1);
    }

    void ClickLoad() {
        Tap("Carregar");
        // The saved scene loads in the background over a number of frames; two more let the switch
        // finish and the new scene run.
        Frames(SceneManager::kBackgroundLoadFrames + 2);
    }

    // Counts the writes to slot 0 in this run: zero if there were none, and counting from zero
    // again after Restart.
    std::size_t Writes() const {
        const auto& saves = XMLOp::SavesWritten();
        const auto found = saves.find(SaveDataFile::FileName(0));
        return found == saves.end() ? 0 : found->second.writes;
    }

    GameObject* Avatar() { return world().FindWithTag("Player"); }
    int SceneIndex(const char* name) { return world().Get<SceneManager>().GetBuildIndex(name); }
};

TEST_F(SaveLoadTest, TheWholeStateSurvivesARecordRoundTrip) {
    PlayCity();
    // The ampersand, the angle brackets and the accented letter check that the XML text is escaped
    // and decoded without loss.
    PlayerManagerScript::changeName("Ana Maria & <Zé>");
    PlayerManagerScript::isMale = false;
    PlayerManagerScript::ChangeMoneyStatic(-7);
    PlayerManagerScript::ChangeScoreStatic(120);
    PlayerManagerScript::AddLevels(2);
    MinigamesManager::unlockedMinigames = std::vector<bool>{true, false, true, false, false};
    CollectsPersist::Collect(2);
    ChangeSkinScript::selectedSkin = 2;
    ChangeSkinScript::unlockedSkins = std::vector<bool>{true, false, true};
    SaveData::cityTriggers = std::vector<std::string>{"Buraco (1)", "Papel"};
    SaveData::auntTriggers = std::vector<std::string>{};
    // The avatar is moved without leaving the scene, so its place reaches the record only if
    // Gather takes it at that moment.
    Avatar()->transform().SetPosition({12.5f, 0, -3});

    const SaveDataFile saved = SaveData::Gather(world());
    std::string error;
    const std::optional<SaveDataFile> read = XMLOp::FromXml<SaveDataFile>(XMLOp::ToXml(saved), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Name, "Ana Maria & <Zé>");
    EXPECT_FALSE(read->isMale);
    EXPECT_EQ(read->Money, -7);
    EXPECT_EQ(read->Score, 120);
    // A fresh game is at level 1, and two levels were added.
    EXPECT_EQ(read->Level, 3);
    EXPECT_EQ(read->SceneID, SceneIndex("Cidade"));
    EXPECT_EQ(read->unlockedMinigames, saved.unlockedMinigames);
    EXPECT_EQ(read->skinIndex, 2);
    EXPECT_EQ(read->unlockedSkins, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(read->getedItens, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(read->cityTriggers, saved.cityTriggers);
    EXPECT_EQ(read->auntTriggers, std::vector<std::string>{}) << "an empty list stays a list";
    EXPECT_EQ(read->quests, (std::vector<std::string>{"Boas vindas "}));
    EXPECT_EQ(read->questState, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(read->DialogueManagerData, Dialogue::SaveString());
    ASSERT_EQ(read->playerPositions->size(), 3u);
    EXPECT_EQ((*read->playerPositions)[SceneIndex("Cidade")], glm::vec3(12.5f, 0, -3)) << "stored at the save";
    // The house was never visited, and an infinite x marks a scene with no stored place. The mark
    // has to survive being written as text.
    EXPECT_TRUE(std::isinf((*read->playerPositions)[SceneIndex("Casa")].x));
}

TEST_F(SaveLoadTest, LoadingOpensTheSavedSceneWithEverythingAsItWas) {
    ASSERT_TRUE(Enter("Title"));
    Frames(1);
    EXPECT_FALSE(Get<Button>("Carregar")->interactable);
    EXPECT_EQ(Get<Text>("Resumo")->text, SaveSlotSummary::kEmpty);
    PlayCity();
    PlayerManagerScript::changeName("Ana Maria");
    PlayerManagerScript::ChangeMoneyStatic(-3);
    PlayerManagerScript::AddLevels(2);
    CollectsPersist::Collect(1);
    SaveData::cityTriggers = std::vector<std::string>{"Papel"};
    Avatar()->transform().SetPosition({6, 0, -5});
    AdvanceAndSave();
    ASSERT_EQ(Writes(), 1u);
    EXPECT_TRUE(Logged("Quest save stage: "));

    Restart();
    // The default name shows that memory was really cleared, so the name found after the load can
    // only come from the file.
    EXPECT_EQ(PlayerManagerScript::GetName(), "Player");
    ASSERT_TRUE(Get<Button>("Carregar")->interactable) << "slot 0 has a file";
    // The level is 1 plus the two added. Date and time depend on the clock, so only their shape is
    // checked.
    const std::regex summary("A cidade, nível 3, \\d\\d/\\d\\d às \\d\\d:\\d\\d");
    EXPECT_TRUE(std::regex_match(Get<Text>("Resumo")->text, summary)) << Get<Text>("Resumo")->text;
    ClickLoad();
    EXPECT_EQ(world().Get<SceneManager>().activeSceneName(), "Cidade");
    EXPECT_EQ(PlayerManagerScript::GetName(), "Ana Maria");
    EXPECT_EQ(PlayerManagerScript::GetMoney(), -3);
    EXPECT_EQ(PlayerManagerScript::GetLevel(), 3);
    ASSERT_NE(Avatar(), nullptr);
    EXPECT_EQ(Avatar()->transform().position(), glm::vec3(6, 0, -5));
    EXPECT_EQ(world().Find("Moeda (1)"), nullptr) << "a collected coin stays collected";
    EXPECT_NE(world().Find("Moeda (2)"), nullptr);
    EXPECT_EQ(SaveData::cityTriggers, (std::vector<std::string>{"Papel"}));
    // The conversation ran once before the save, which moved the quest from entry 1 to entry 2.
    EXPECT_EQ(QuestManager::currentQuestsEntry, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(Dialogue::GetEntryState("Boas vindas ", 2), QuestState::Active);
    ASSERT_FALSE(PotholesSeen().empty());
    EXPECT_EQ(PotholesSeen().back(), 1) << "the scene's first frame already sees the loaded dialogue state";
    EXPECT_TRUE(Logged("False")) << "the bear's state is logged";

    GameObject* saver = world().Find("SaveManager");
    ASSERT_NE(saver, nullptr) << "the save behaviour stays for later scenes";
    EXPECT_EQ(saver->GetComponent<LoadData>(), nullptr) << "only the loader went";
    AdvanceAndSave();
    // A count of 1 also shows that loading wrote nothing itself: a restored quest must not be
    // taken for a change, or the count would be 2.
    EXPECT_EQ(Writes(), 1u) << "this run's first save, after the load";
    std::string error;
    const auto after = XMLOp::DeserializeFromFile<SaveDataFile>(XMLOp::DataPath(SaveDataFile::FileName(0)), error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(after->questState, (std::vector<std::int32_t>{3}));
}

TEST_F(SaveLoadTest, ADamagedRecordIsRefusedWholeAndChangesNothing) {
    PlayCity();
    AdvanceAndSave();
    std::string error;
    // A good record serves as the base. Each case damages one thing in a fresh copy, so a refusal
    // can only be due to that one thing.
    SaveDataFile good = *XMLOp::DeserializeFromFile<SaveDataFile>(XMLOp::DataPath(SaveDataFile::FileName(0)), error);

    struct Case {
        const char* what;
        void (*damage)(SaveDataFile&);
    };
    // The list cases sit just past the rule they break: one quest title against two entry numbers,
    // and one element more than the longest list allowed.
    const Case cases[] = {
        {"scene outside the build list", [](SaveDataFile& r) { r.SceneID = 9; }},
        {"negative scene", [](SaveDataFile& r) { r.SceneID = -1; }},
        {"titles without entries", [](SaveDataFile& r) { r.questState.reset(); }},
        {"lists of two lengths", [](SaveDataFile& r) { r.questState->push_back(4); }},
        {"level 0", [](SaveDataFile& r) { r.Level = 0; }},
        {"endless list", [](SaveDataFile& r) { r.getedItens = std::vector<std::int32_t>(LoadData::kMaxListLength + 1, 1); }},
        {"damaged dialogue state", [](SaveDataFile& r) { r.DialogueManagerData = "not a save string"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveDataFile bad = good;
        c.damage(bad);
        ASSERT_TRUE(XMLOp::SerializeToFile(bad, XMLOp::DataPath(SaveDataFile::FileName(0))));
        Restart();
        // 5 is neither the starting amount nor the saved one, so a load that applied part of the
        // record before refusing it would show. The dialogue state is noted before the click for
        // the same reason.
        PlayerManagerScript::ChangeMoneyStatic(5);
        const std::optional<std::string> dialogue = Dialogue::SaveString();
        ClickLoad();
        EXPECT_EQ(Get<Text>("Resumo")->text, SaveSlotSummary::kDamaged);
        EXPECT_EQ(world().Get<SceneManager>().activeSceneName(), "Title");
        EXPECT_EQ(Get<Text>("Aviso")->text, LoadData::kRefused);
        EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
        EXPECT_TRUE(QuestManager::activeQuestsName.empty());
        EXPECT_FALSE(QuestManager::loadedQuests);
        EXPECT_EQ(Dialogue::SaveString(), dialogue);
        EXPECT_TRUE(Logged("Save slot 0 refused"));
    }
    // Cut off in the middle of an element, this fails at parsing, before any of the value checks
    // above can apply.
    std::ofstream(XMLOp::DataPath(SaveDataFile::FileName(0))) << "<SaveDataFile><Level>";
    Restart();
    ClickLoad();
    EXPECT_EQ(world().Get<SceneManager>().activeSceneName(), "Title") << "a file that is not a record";
}

TEST_F(SaveLoadTest, AQuestChangeMadeWhereNoTrackerRunsIsSavedOnTheNextFirstFrame) {
    PlayCity();
    ASSERT_TRUE(Enter("Title"));
    // The title has no QuestManager, so this change goes unnoticed there, as the count of zero
    // confirms. The tracker in the city has to find it by comparing with the list it last knew.
    Dialogue::SetEntryState("Boas vindas ", 1, "success");
    Dialogue::SetEntryState("Boas vindas ", 2, "active");
    Frames(1);
    EXPECT_EQ(Writes(), 0u);
    ASSERT_TRUE(Enter("Cidade"));
    Frames(10);
    ASSERT_TRUE(XMLOp::WaitForWrites());
    EXPECT_EQ(Writes(), 1u) << "a minigame's win reaches the disk";
    // The house has a tracker of its own, so the last known list has to outlive the scene;
    // otherwise each change of scene would cause another save.
    ASSERT_TRUE(Enter("Casa"));
    Frames(10);
    EXPECT_EQ(Writes(), 1u) << "an unchanged list is not saved again";
}

TEST_F(SaveLoadTest, ASaveStillWaitingIsWrittenWhenTheAppLosesFocus) {
    PlayCity();
    ASSERT_TRUE(Dialogue::StartConversation("Avança"));
    // One frame is enough for the tracker to notice the change but not for the delay to run out,
    // which leaves the save waiting.
    Frames(1);
    ASSERT_EQ(Writes(), 0u) << "the autosave waits a tenth of a second";
    const std::filesystem::path script = folder() / "away.input";
    // The event is set for the very next frame, the one that Frames(1) runs. The stream is a
    // temporary, closed at the end of this statement, so the script is complete before Input reads
    // it.
    std::ofstream(script) << world().time().frameCount + 1 << " focus lost\n";
    ASSERT_TRUE(Input(script));
    Frames(1);
    EXPECT_EQ(Writes(), 1u);
    std::string error;
    const auto onDisk = XMLOp::DeserializeFromFile<SaveDataFile>(XMLOp::DataPath(SaveDataFile::FileName(0)), error);
    ASSERT_TRUE(onDisk) << "on disk before the app is put away: " << error;
    EXPECT_EQ(onDisk->questState, (std::vector<std::int32_t>{2}));
    // These frames run past the original delay, when a save that was still pending would be
    // written a second time.
    Frames(10);
    EXPECT_EQ(Writes(), 1u) << "the waiting save is not written twice";
}

TEST_F(SaveLoadTest, TheLoadButtonKeepsThePlayersOwnVolumes) {
    PlayCity();
    AdvanceAndSave();
    // Set before the title is entered again, so the button meets a volume the player chose beside
    // two that were not set here. It may fill in those two but must leave the first alone.
    PlayerPrefs::SetFloat("volumeMusic", 0.1f);
    ASSERT_TRUE(Enter("Title"));
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeMusic"), 0.1f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeFX"), ButtonLoad::kVolumeFX);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volumeInterface"), ButtonLoad::kVolumeInterface);
}

TEST_F(SaveLoadTest, ANewGameStartsCleanAndKeepsTheDialogueServiceWhenAsked) {
    // Both rounds dirty the same state and expect the same clean start; only the fate of the
    // dialogue object differs.
    for (const bool destroyDialogue : {true, false}) {
        SCOPED_TRACE(destroyDialogue);
        PlayCity();
        PlayerManagerScript::changeName("Bia");
        PlayerManagerScript::ChangeScoreStatic(50);
        PlayerManagerScript::AddLevels(1);
        MinigamesManager::unlockedMinigames = std::vector<bool>{true, true, false, false, false};
        CollectsPersist::Collect(1);
        SaveData::cityTriggers = std::vector<std::string>{"Papel"};
        Avatar()->transform().SetPosition({9, 0, 9});
        ASSERT_TRUE(Enter("Title"));
        Frames(1);
        ExitGame* reset = Get<ExitGame>("Novo Jogo");
        reset->DestroyDialogueManager = destroyDialogue;
        reset->ResetGame();
        Frames(1);
        // The name is the one thing here that a new game keeps; score, level, minigames, coins,
        // triggers and quests go back to their start.
        EXPECT_EQ(PlayerManagerScript::GetName(), "Bia");
        EXPECT_EQ(PlayerManagerScript::GetScore(), 0);
        EXPECT_EQ(PlayerManagerScript::GetLevel(), 1);
        EXPECT_EQ(*MinigamesManager::unlockedMinigames, std::vector<bool>(5, false));
        EXPECT_TRUE(CollectsPersist::getItens.empty());
        // No list at all, which is different from the empty list that a record can also hold.
        EXPECT_FALSE(SaveData::cityTriggers.has_value());
        EXPECT_TRUE(QuestManager::activeQuestsName.empty());
        EXPECT_FALSE(QuestManager::loadedQuests);
        EXPECT_TRUE(ChangeSceneScript::previousScene.empty());
        EXPECT_EQ(world().Find("Dialogue Manager") == nullptr, destroyDialogue);
        ASSERT_TRUE(Enter("Cidade"));
        Frames(1);
        // The city's initial position, not the (9, 0, 9) where the avatar stood before the reset,
        // so the stored places were forgotten too.
        EXPECT_EQ(Avatar()->transform().position(), glm::vec3(4, 0, 2)) << "the scene's first place again";
        EXPECT_NE(world().Find("Moeda (1)"), nullptr);
        // Clears what this round left, the kept name included, so that the second round starts
        // from the same state as the first.
        StaticState::ResetAll();
        Database(kDatabase);
    }
}

}  // namespace
}  // namespace cid::test
