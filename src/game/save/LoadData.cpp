/*
 * Loads a save slot in two stages around an asynchronous scene change. Load reads and checks the
 * record, copies it into saveFile and calls StartLoading, which fills the static owners and starts
 * the scene load. LoadCompletion then calls ApplyDialogue, which applies the dialogue text and the
 * trigger lists and removes this behaviour. Read and Validate change no game state, so a button
 * can use them just to describe a slot.
 */
#include "game/save/LoadData.h"

#include <filesystem>

#include "game/SceneNames.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/quests/QuestManager.h"
#include "game/save/LoadCompletion.h"
#include "game/save/SaveData.h"
#include "game/scenes/MinigamesManager.h"
#include "game/skins/ChangeSkinScript.h"
#include "game/videos/VideosManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSaveString.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/xml/XMLOp.h"

namespace cid {

CID_REGISTER_COMPONENT(LoadData);

namespace {

// A missing list passes, and so does one of exactly 4096 entries; 4097 is refused.
template <typename T>
bool Sane(const std::optional<std::vector<T>>& list) {
    return !list || list->size() <= LoadData::kMaxListLength;
}

}  // namespace

void LoadData::DeclareFields(FieldSet<LoadData>& f) { f.Add("sceneTitles", &LoadData::sceneTitles); }

// The loader must outlive the scene change, because ApplyDialogue runs on it after the new scene
// is built.
void LoadData::Start() { world().DontDestroyOnLoad(gameObject()); }

LoadData* LoadData::Find(World& world) {
    std::vector<LoadData*> loaders;
    world.FindObjectsOfType(loaders);
    for (LoadData* loader : loaders)
        if (loader->gameObject().name() == names::kSaveManager) return loader;
    return nullptr;
}

// Tells only that the file exists, not that it can be loaded. The error_code overload turns a file
// system error into false where the other one would throw.
bool LoadData::checkSaveData(int ID) const {
    std::error_code error;
    return ID >= 0 && std::filesystem::is_regular_file(XMLOp::DataPath(SaveDataFile::FileName(ID)), error);
}

// Returns the first problem found, so the order of the checks decides which reason is logged. With
// 12 scenes, indexes 0 to 11 pass and 12 is refused.
std::string LoadData::Validate(const SaveDataFile& r, int sceneCount) {
    if (r.SceneID < 0 || r.SceneID >= sceneCount) return fmt::format("scene {} is not in the build list", r.SceneID);
    // Both lists absent is fine, but 3 titles with 2 entries are refused. Comparing has_value
    // first keeps the size comparison from dereferencing a missing questState.
    if (r.quests.has_value() != r.questState.has_value() ||
        (r.quests && r.quests->size() != r.questState->size()))
        return "the quest titles and their entries differ in length";
    if (r.Level < 1) return fmt::format("level {} is below 1", r.Level);
    // The length of questState needs no test of its own, since it was found equal to that of
    // quests above.
    if (!Sane(r.playerPositions) || !Sane(r.auntTriggers) || !Sane(r.cityTriggers) || !Sane(r.unlockedSkins) ||
        !Sane(r.unlockedMinigames) || !Sane(r.watchedVideos) || !Sane(r.getedItens) || !Sane(r.quests))
        return "a list is too long";
    if (r.DialogueManagerData && !r.DialogueManagerData->empty())
        if (DialogueSystem* dialogue = Dialogue::System()) {
            // A trial on copies: the live service changes only once the scene is there.
            DialogueState state = dialogue->State();
            QuestJournal quests = dialogue->Quests();
            if (!DialogueSaveString::Apply(*r.DialogueManagerData, dialogue->Database(), state, quests,
                                           SaveApplyMode::KeepAllLoaded))
                return "the dialogue state is damaged";
        }
    return {};
}

std::optional<SaveDataFile> LoadData::Read(int ID, std::string& problem) const {
    std::optional<SaveDataFile> record = XMLOp::Deserialize<SaveDataFile>(SaveDataFile::FileName(ID));
    // An empty problem means success, so it also decides whether the record is kept; text left by
    // an earlier call is overwritten.
    problem = record ? Validate(*record, world().Get<SceneManager>().sceneCountInBuildSettings()) : "unreadable";
    if (!problem.empty()) record.reset();
    return record;
}

// Scene names must match exactly, and the first entry wins if a scene is listed twice.
std::string LoadData::PlaceName(int sceneID) const {
    const std::string& scene = world().Get<SceneManager>().GetSceneName(sceneID);
    for (const SceneTitle& t : sceneTitles)
        if (t.scene == scene) return t.title;
    return scene;
}

bool LoadData::Load(int ID) {
    // asyncLoadLevel blocks a second load while the scene is loading, and loadStage blocks one
    // while ApplyDialogue runs.
    if (loadStage != 0 || asyncLoadLevel || !checkSaveData(ID)) return false;
    std::string problem;
    std::optional<SaveDataFile> record = Read(ID, problem);
    if (!record) {
        Log::Warningf("Save slot {} refused: {}", ID, problem);
        return false;
    }
    saveFile = std::move(*record);
    StartLoading();
    return true;
}

void LoadData::ApplyOwners() {
    QuestManager::AdoptLoaded(saveFile.quests.value_or(std::vector<std::string>{}),
                              saveFile.questState.value_or(std::vector<std::int32_t>{}));
    // A record without a name keeps the current one. The numbers are passed by position, so their
    // order must follow Restore.
    PlayerManagerScript::Restore(saveFile.Name.value_or(PlayerManagerScript::GetName()), saveFile.isMale,
                                 saveFile.Score, saveFile.Level, saveFile.XP, saveFile.Money);
    ChangeSkinScript::selectedSkin = saveFile.skinIndex;
    ChangeSkinScript::unlockedSkins = saveFile.unlockedSkins;
    // The number of menu buttons stays what the last menu shown had.
    MinigamesManager::unlockedMinigames = saveFile.unlockedMinigames;
    VideosManager::watchedVideos = saveFile.watchedVideos;
    CollectsPersist::getItens = saveFile.getedItens.value_or(std::vector<std::int32_t>{});
    PlayerPositionPersist::changeVectors(saveFile.playerPositions.value_or(std::vector<glm::vec3>{}));
}

void LoadData::ApplyDialogue() {
    loadStage = 1;
    const std::string text = saveFile.DialogueManagerData.value_or("");
    if (!text.empty()) Dialogue::ApplySaveString(text);
    Log::Info(text);
    Log::Info(Dialogue::GetItemField("Senhor_Almofadinhas", "State").AsBool() ? "True" : "False");
    // Set here and not in ApplyOwners, so until the new scene is built the lists still hold the
    // running game's spots.
    SaveData::auntTriggers = saveFile.auntTriggers;
    SaveData::cityTriggers = saveFile.cityTriggers;
    loadStage = 0;
    asyncLoadLevel.reset();
    // Must stay last: saveFile belongs to this behaviour and is read above.
    world().Destroy(*this);
}

void LoadData::StartLoading() {
    ApplyOwners();
    asyncLoadLevel = world().Get<SceneManager>().LoadSceneAsync(saveFile.SceneID);
    // The callback holds a handle instead of this, because the loader may be destroyed before the
    // scene load ends.
    Handle<LoadData> self(*this);
    world().Get<LoadCompletion>().Watch(asyncLoadLevel, [self] {
        if (LoadData* loader = self.get()) loader->ApplyDialogue();
    });
}

}  // namespace cid
