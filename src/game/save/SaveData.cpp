#include "game/save/SaveData.h"

#include "game/SceneNames.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/quests/QuestManager.h"
#include "game/scenes/MinigamesManager.h"
#include "game/skins/ChangeSkinScript.h"
#include "game/videos/VideosManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"
#include "platform/xml/XMLOp.h"

namespace cid {

CID_REGISTER_COMPONENT(SaveData);

std::optional<std::vector<std::string>> SaveData::auntTriggers;
std::optional<std::vector<std::string>> SaveData::cityTriggers;

namespace {

const bool kResetRegistered = StaticState::Register("SaveData", [] {
    SaveData::auntTriggers.reset();
    SaveData::cityTriggers.reset();
});

std::string Joined(const std::optional<std::vector<std::string>>& names) {
    if (!names) return "null";
    std::string out = "[";
    for (const std::string& n : *names) out += (out.size() > 1 ? ", " : "") + WorldDump::Quote(n);
    return out + "]";
}

// The spots each persistence group still holds ("null" before the first recording).
const bool kDumped = WorldDump::AddState("triggers", [](World&, WorldDump::Properties& out) {
    out.emplace_back("aunt", Joined(SaveData::auntTriggers));
    out.emplace_back("city", Joined(SaveData::cityTriggers));
});

}  // namespace

void SaveData::DeclareFields(FieldSet<SaveData>&) {}

void SaveData::Start() {
    if (GameObject* avatar = world().FindWithTag(names::kPlayerTag)) player = Handle<GameObject>(avatar);
    world().DontDestroyOnLoad(gameObject());
}

SaveDataFile SaveData::Gather(World& world) {
    SaveDataFile record;
    // Every owner's state, copied, in the order player, skins, quests, minigames, videos.
    record.Money = PlayerManagerScript::GetMoney();
    record.Score = PlayerManagerScript::GetScore();
    record.Level = PlayerManagerScript::GetSettledLevel();
    record.XP = PlayerManagerScript::GetExp();
    record.Name = PlayerManagerScript::GetName();
    record.isMale = PlayerManagerScript::isMale;
    record.skinIndex = ChangeSkinScript::selectedSkin;
    record.unlockedSkins = ChangeSkinScript::unlockedSkins;
    record.quests = QuestManager::activeQuestsName;
    record.questState = QuestManager::currentQuestsEntry;
    record.unlockedMinigames = MinigamesManager::unlockedMinigames;
    record.watchedVideos = VideosManager::watchedVideos;
    const int scene = world.Get<SceneManager>().activeSceneIndex();
    if (world.FindWithTag(names::kPlayerTag)) PlayerPositionPersist::storeInChangeScene(scene);
    record.getedItens = CollectsPersist::getItens;
    record.SceneID = scene;
    record.playerPositions = PlayerPositionPersist::getPositions();
    record.DialogueManagerData = Dialogue::SaveString();
    record.auntTriggers = auntTriggers;
    record.cityTriggers = cityTriggers;
    return record;
}

void SaveData::Save(int ID) {
    // A save asked for while the scene is going down (a quit inside the autosave's delay)
    // may come after the dialogue service went: without it the file would hold no quest
    // at all, so the previous one is kept.
    if (!Dialogue::IsAvailable()) {
        Log::Warning("Save file not written, the previous one is kept: the dialogue service is gone");
        return;
    }
    const SaveDataFile record = Gather(world());
    // Without its dialogue state (too large for a save, and logged) the save would lose
    // every quest's progress: the previous one stays instead.
    if (!record.DialogueManagerData) {
        Log::Error("Save file not written, the previous one is kept: the dialogue state is too large for a save");
        return;
    }
    XMLOp::Serialize(record, SaveDataFile::FileName(ID));
    Log::Infof("Quest save stage: {}", record.DialogueManagerData.value_or(""));
}

}  // namespace cid
