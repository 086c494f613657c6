/*
 * Turns tagged scene objects into minimap icons. Each of the four update methods hands Rebuild a
 * Kind, which names by member pointer the lists and template to use, and Rebuild refills the
 * target list, destroys the old icons and instantiates new ones. Targets and icons share an index,
 * so a target without an icon leaves an empty slot instead of shifting the rest. Start builds all
 * four kinds once; after that each can be rebuilt without touching the others.
 */
#include "game/map/MinimapIconScript.h"

#include <algorithm>
#include <cmath>

#include "game/map/ObjectiveIconFollow.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(MinimapIconScript);

void MinimapIconScript::DeclareFields(FieldSet<MinimapIconScript>& f) {
    f.Add("minimapIconsObject", &MinimapIconScript::minimapIconsObject)
        .Add("primaryIconTemplate", &MinimapIconScript::primaryIconTemplate)
        .Add("secundaryIconTemplate", &MinimapIconScript::secundaryIconTemplate)
        .Add("FXTemplate", &MinimapIconScript::FXTemplate)
        .Add("chatIconTemplate", &MinimapIconScript::chatIconTemplate)
        .Add("videoIconTemplate", &MinimapIconScript::videoIconTemplate);
    f.Method("UpdateObjectives", &MinimapIconScript::UpdateObjectives)
        .Method("UpdateSecundaryObjectives", &MinimapIconScript::UpdateSecundaryObjectives)
        .Method("UpdateChatIcons", &MinimapIconScript::UpdateChatIcons)
        .Method("UpdateVideoIcon", &MinimapIconScript::UpdateVideoIcon)
        .Method("MapExpansion", &MinimapIconScript::MapExpansion);
}

namespace {

constexpr float kFXHeight = 0.5f;
// A collider 10 units wide along x gives a ground effect of scale 2.
constexpr float kFXWidthPerUnit = 1.0f / 5.0f;
// In degrees: a quarter turn about x lays an object flat, and kFlatTurned adds a quarter turn
// about z.
const glm::vec3 kFlat(90, 0, 0);
const glm::vec3 kFlatTurned(90, 0, 90);

}  // namespace

void MinimapIconScript::Start() {
    UpdateChatIcons();
    UpdateObjectives();
    UpdateSecundaryObjectives();
    UpdateVideoIcon();
}

void MinimapIconScript::UpdateObjectives() {
    // Primary icons float 80 above their target and the other kinds 70. This is also the only kind
    // with ground effects.
    Rebuild({"PrimaryObjective", &MinimapIconScript::objectives, &MinimapIconScript::objectiveIcons,
             &MinimapIconScript::primaryIconTemplate, 80, kFlat, true, false});
}

void MinimapIconScript::UpdateSecundaryObjectives() {
    Rebuild({"SecundaryObjective", &MinimapIconScript::secundaries, &MinimapIconScript::secundaryIcons,
             &MinimapIconScript::secundaryIconTemplate, 70, kFlatTurned, false, false});
}

void MinimapIconScript::UpdateChatIcons() {
    Rebuild({"NPC", &MinimapIconScript::NPCs, &MinimapIconScript::chatIcons, &MinimapIconScript::chatIconTemplate,
             70, kFlatTurned, false, true});
}

void MinimapIconScript::UpdateVideoIcon() {
    Rebuild({"Video", &MinimapIconScript::videos, &MinimapIconScript::videoIcons,
             &MinimapIconScript::videoIconTemplate, 70, kFlatTurned, false, false});
}

void MinimapIconScript::Rebuild(const Kind& kind) {
    // A member, so its storage is reused between rebuilds; its pointers are meant for the current
    // rebuild only, and the handles in the target list are what stays.
    found_.clear();
    world().FindGameObjectsWithTag(kind.tag, found_);
    std::vector<Handle<GameObject>>& targets = this->*kind.found;
    targets.clear();
    for (GameObject* o : found_) targets.emplace_back(o);
    std::vector<Handle<GameObject>>& icons = this->*kind.icons;
    const int count = static_cast<int>(found_.size());
    // Gives the list one empty slot per target before the loop, so icons[i] is in range even when
    // an earlier target was skipped.
    ClearIcons(icons, count);
    // FX belongs to the primary objectives alone; clearing it for another kind would remove
    // effects that this rebuild does not create again.
    if (kind.groundEffects) ClearIcons(FX, count);

    const TemplateRef& source = this->*kind.iconTemplate;
    const glm::quat rotation = EulerToQuat(kind.euler);
    for (int i = 0; i < count; ++i) {
        GameObject& target = *found_[static_cast<std::size_t>(i)];
        // An NPC without a conversation stays in the target list, and its icon slot stays empty.
        if (kind.talkersOnly && !target.GetComponent<ConversationStarter>()) continue;
        // Only chat icons can go under the common parent. The other kinds always hang under their
        // target, which ObjectiveIconFollow relies on to find its objective.
        GameObject* parent = kind.talkersOnly && minimapIconsObject ? minimapIconsObject.get() : &target;
        if (source) {
            const glm::vec3 at = target.transform().position() + glm::vec3(0, kind.height, 0);
            if (GameObject* icon = Instantiate(world(), *source, at, rotation, &parent->transform())) {
                icon->SetLayer(kIconLayer);
                icons[static_cast<std::size_t>(i)] = Handle<GameObject>(icon);
            }
        }
        if (kind.groundEffects) InstatiateFX(target, i);
    }
}

void MinimapIconScript::InstatiateFX(GameObject& objective, int index) {
    if (index < 0 || !FXTemplate) return;
    // A collider flat along x has empty bounds there; a ground effect of scale 0
    // would vanish, so it gets the default width.
    float width = 1;
    if (const Collider* collider = objective.GetComponent<Collider>()) {
        const float size = collider->bounds().size().x;
        // A zero or non-finite size fails the test and leaves the width at 1.
        if (std::isfinite(size) && size > 0) width = size * kFXWidthPerUnit;
    }
    const glm::vec3 at = objective.transform().position() + glm::vec3(0, kFXHeight, 0);
    GameObject* effect = Instantiate(world(), *FXTemplate, at, EulerToQuat(kFlat), &objective.transform());
    if (!effect) return;
    effect->transform().SetLocalScale({width, width, 1});
    const auto slot = static_cast<std::size_t>(index);
    // Rebuild has already sized FX to the number of objectives; growing it here serves a direct
    // call with an index past the end.
    if (slot >= FX.size()) FX.resize(slot + 1);
    FX[slot] = Handle<GameObject>(effect);
}

void MinimapIconScript::ClearIcons(std::vector<Handle<GameObject>>& icons, int lenght) {
    for (const Handle<GameObject>& icon : icons)
        if (GameObject* o = icon.get()) world().Destroy(*o);
    // Empties and resizes in one step; a negative length counts as zero.
    icons.assign(static_cast<std::size_t>(std::max(lenght, 0)), Handle<GameObject>());
}

void MinimapIconScript::MapExpansion(bool enabled) {
    for (const Handle<GameObject>& icon : objectiveIcons)
        if (GameObject* o = icon.get())
            if (auto* follow = o->GetComponent<ObjectiveIconFollow>()) follow->mapExpansionEnabled = enabled;
}

}  // namespace cid
