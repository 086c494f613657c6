#pragma once
// On "Minimap": the icons drawn on the minimap (render layer 8) above the tagged scene
// objects: primary objectives (with a ground effect each), secondary objectives, NPCs
// that can be talked to, and video spots. The quest managers retag objects and then
// ask for one kind to be rebuilt; each rebuild replaces every icon of its kind.

#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class MinimapIconScript : public Behaviour {
public:
    static constexpr int kIconLayer = 8;

    // Common parent of the chat icons; empty puts each under its NPC.
    Handle<GameObject> minimapIconsObject;

    // The objects found at each kind's last rebuild, and their icons, index for index.
    std::vector<Handle<GameObject>> objectives, secundaries, NPCs, videos;
    std::vector<Handle<GameObject>> objectiveIcons, secundaryIcons, chatIcons, videoIcons;
    std::vector<Handle<GameObject>> FX;

    TemplateRef primaryIconTemplate;
    TemplateRef secundaryIconTemplate;
    TemplateRef FXTemplate;
    TemplateRef chatIconTemplate;
    TemplateRef videoIconTemplate;

    void UpdateObjectives();
    void UpdateSecundaryObjectives();
    void UpdateChatIcons();
    void UpdateVideoIcon();
    // Tells every primary objective icon whether the enlarged map is shown.
    void MapExpansion(bool enabled);

    // The ground effect under an objective, as wide as a fifth of its collider.
    void InstatiateFX(GameObject& objective, int index);
    // Removes every icon of `icons`, then leaves `lenght` empty slots.
    void ClearIcons(std::vector<Handle<GameObject>>& icons, int lenght);

    void Start() override;

    static void DeclareFields(FieldSet<MinimapIconScript>& f);

private:
    struct Kind {
        const char* tag;
        std::vector<Handle<GameObject>> MinimapIconScript::*found;
        std::vector<Handle<GameObject>> MinimapIconScript::*icons;
        TemplateRef MinimapIconScript::*iconTemplate;
        float height;
        glm::vec3 euler;
        bool groundEffects;  // primary objectives
        bool talkersOnly;    // chat icons: NPCs with a conversation only
    };
    void Rebuild(const Kind& kind);

    std::vector<GameObject*> found_;
};

}  // namespace cid
