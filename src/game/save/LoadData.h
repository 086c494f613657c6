#pragma once
// The load behaviour of "SaveManager": reads a slot's record, checks all of it, puts
// the state back into its owners and opens the saved scene. The dialogue service's
// saved state is applied once that scene has been built and before any of its
// first-frame hooks, so quest managers and conditional spawns see the loaded values.
//
// A save file is outside input: a record that fails the check is refused whole and
// nothing of the running game changes. When a load ends only this behaviour goes, so
// the object keeps saving in every later scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/save/SceneTitle.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/core/Behaviour.h"

namespace cid {

class AsyncOperation;

class LoadData : public Behaviour {
public:
    // 1 while the loaded state is being applied; a load is refused unless 0.
    std::int32_t loadStage = 0;
    SaveDataFile saveFile;
    std::shared_ptr<AsyncOperation> asyncLoadLevel;
    // How the saved games name the scenes; a scene without a title shows its own name.
    std::vector<SceneTitle> sceneTitles;

    static constexpr const char* kRefused = "Não foi possível carregar este jogo";
    // Longest list a record may hold; real games hold a few dozen entries.
    static constexpr std::size_t kMaxListLength = 4096;

    // The loader of an object named "SaveManager". There may be several such objects
    // (each save behaviour's object survives scene changes), not all with a loader.
    static LoadData* Find(World& world);

    bool checkSaveData(int ID) const;
    // False, with the reason logged, when the slot could not be loaded.
    bool Load(int ID);
    // The slot's record when it could be loaded, else empty with the reason in
    // `problem`; nothing changes.
    std::optional<SaveDataFile> Read(int ID, std::string& problem) const;
    // The player's name for a scene of the build list.
    std::string PlaceName(int sceneID) const;
    // Empty when the record can be loaded into a build of `sceneCount` scenes, else why not.
    static std::string Validate(const SaveDataFile& record, int sceneCount);

    void Start() override;

    static void DeclareFields(FieldSet<LoadData>& f);

private:
    // Puts the record into the owners, before the saved scene starts loading.
    void ApplyOwners();
    // After the saved scene is built, before its first frame.
    void ApplyDialogue();
    // Applies the owners and starts the scene load.
    void StartLoading();
};

}  // namespace cid
