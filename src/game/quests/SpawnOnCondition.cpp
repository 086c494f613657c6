/*
 * Sets a quest object's visibility from two dialogue conditions and gives the parent its plain tag
 * back. Awake finds the minimap first, because CheckAndUpdate refreshes its icons through that
 * handle. Later calls to CheckAndUpdate can only hide the object; showing it is decided in Awake
 * alone.
 */
#include "game/quests/SpawnOnCondition.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"

namespace cid {

CID_REGISTER_COMPONENT(SpawnOnCondition);

void SpawnOnCondition::DeclareFields(FieldSet<SpawnOnCondition>& f) {
    f.Add("conditionStart", &SpawnOnCondition::conditionStart)
        .Add("conditionStop", &SpawnOnCondition::conditionStop)
        .Add("spawnobject", &SpawnOnCondition::spawnobject);
    f.Method("CheckAndUpdate", &SpawnOnCondition::CheckAndUpdate);
}

void SpawnOnCondition::Awake() {
    Transform* parent = transform().parent();
    if (parent) {
        minimap = Handle<GameObject>(world().Find(names::kMinimap));
        CheckAndUpdate();
    }
    if (Dialogue::Evaluate(conditionStart)) {
        Show(true);
    } else {
        Show(false);
        if (parent && parent->gameObject().CompareTag("SecundaryObjective")) parent->gameObject().SetTag("NPC");
    }
    // Tested last so that the stop condition wins: when both hold, Show(true) above has just
    // undone the hiding.
    if (Dialogue::Evaluate(conditionStop)) Show(false);
}

void SpawnOnCondition::CheckAndUpdate() {
    Transform* parent = transform().parent();
    // The tag works as a latch: once the parent is "NPC", later calls return here and do not
    // refresh the icons again.
    if (!Dialogue::Evaluate(conditionStop) || !parent || !parent->gameObject().CompareTag("SecundaryObjective")) return;
    Show(false);
    parent->gameObject().SetTag("NPC");
    if (GameObject* map = minimap.get())
        if (auto* icons = map->GetComponent<MinimapIconScript>()) icons->UpdateSecundaryObjectives();
}

void SpawnOnCondition::Show(bool shown) {
    if (GameObject* o = spawnobject.get()) o->SetActive(shown);
}

}  // namespace cid
