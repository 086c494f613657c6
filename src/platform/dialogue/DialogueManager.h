#pragma once
// The scene object "Dialogue Manager": owns the dialogue service for as long as it lives.
// It survives scene changes; a second one that appears later gives way to the first and
// removes itself. Removing it ends the state, and the next one starts from the database.
//
// Under it sit the dialogue panel ("Dialogue Panel") and the quest tracker display
// ("Quest Tracker HUD"); children with those names are used when content provides them,
// and made otherwise.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class DialoguePanel;
class DialogueSystem;

class DialogueManager : public Behaviour {
public:
    static void DeclareFields(FieldSet<DialogueManager>& f);
    DialogueManager();
    ~DialogueManager() override;

    // Relative to the content directory.
    std::string databaseFile = "dialogue/database.yaml";

    // Where database files are looked up; set by the application (and tests) at start-up.
    static void SetContentDirectory(std::filesystem::path dir);
    static const std::filesystem::path& ContentDirectory();
    // The database at `path`, read once per process; null (problems logged) when it has faults.
    static std::shared_ptr<const DialogueDatabase> LoadDatabase(const std::filesystem::path& path);

    // The manager in charge, or null.
    static DialogueManager* Instance();
    // Null when the database did not load.
    DialogueSystem* System() const { return system_.get(); }

    // `actor` and `conversant` are the speaking scene objects: their display-name
    // overrides are asked first.
    bool StartConversation(std::string_view title, Handle<GameObject> actor, Handle<GameObject> conversant);

    void Awake() override;
    // Entry changes made outside a conversation (scripted actions, minigames) reach the
    // entry observers at the end of their frame. The manager survives scene changes, so
    // its late hook runs after those of the scene's objects.
    void LateUpdate() override;
    void OnDestroy() override;

    static constexpr const char* kObjectName = "Dialogue Manager";
    // Shown over the scene when the database did not load, so that the silence of every
    // townsperson is not taken for the game's intent.
    static constexpr const char* kLoadFailureName = "Dialogue Load Failure";
    static constexpr const char* kLoadFailureText =
        "Os diálogos do jogo não carregaram, então ninguém vai conversar com você agora. "
        "Peça para um adulto avisar quem cuida do jogo.";

private:
    std::string OverrideNameFor(std::string_view actor) const;
    void ShowLoadFailure(GameObject& canvas);
    template <typename T>
    T& Child(const char* name);

    std::unique_ptr<DialogueSystem> system_;
    Handle<GameObject> actor_, conversant_;
};

}  // namespace cid
