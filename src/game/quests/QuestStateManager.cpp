/*
 * Gives the scene managers null-tolerant helpers for tagging and switching objects, refreshing the
 * minimap and reading dialogue state. Tag, On and Off all go through Get, which hands an unusable
 * field to Missing for a single warning.
 */
#include "game/quests/QuestStateManager.h"

#include <algorithm>

#include "game/map/MinimapIconScript.h"
#include "game/player/SaturatingInt.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/log/Log.h"

namespace cid {

// The handle is taken by reference because its address identifies the field in Missing; a copy
// would be reported as "?".
GameObject* QuestStateManager::Get(const Handle<GameObject>& field) {
    GameObject* o = field.get();
    if (!o) Missing(&field);
    return o;
}

void QuestStateManager::Tag(const Handle<GameObject>& field, const char* tag) {
    if (GameObject* o = Get(field)) o->SetTag(tag);
}

void QuestStateManager::On(const Handle<GameObject>& field) {
    if (GameObject* o = Get(field)) o->SetActive(true);
}

void QuestStateManager::Off(const Handle<GameObject>& field) {
    if (GameObject* o = Get(field)) o->SetActive(false);
}

void QuestStateManager::RefreshObjectives() {
    // Read directly instead of through Get, so a scene without a minimap causes no warning.
    if (MinimapIconScript* m = minimap.get()) m->UpdateObjectives();
}

void QuestStateManager::RefreshSecundaryObjectives() {
    if (MinimapIconScript* m = minimap.get()) m->UpdateSecundaryObjectives();
}

void QuestStateManager::RefreshChatIcons() {
    if (MinimapIconScript* m = minimap.get()) m->UpdateChatIcons();
}

// Truncation drops the fraction, so 2.9 becomes 2 and does not pass a "> 2" test.
int QuestStateManager::VariableAsInt(const char* name) { return TruncateToInt(Dialogue::GetVariable(name).AsNumber()); }

bool QuestStateManager::QuestSucceeded(const char* title) {
    return Dialogue::GetQuestState(title) == QuestState::Success;
}

// The field's name comes from the declared editor fields, found by the member's address.
void QuestStateManager::Missing(const void* field) {
    // Remembered per manager and per field; for a list, the address of the whole vector counts as
    // one field.
    if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
    reported_.push_back(field);
    const TypeInfo& info = type();
    void* self = info.self(*this);
    std::string fieldName = "?";
    for (const FieldInfo& f : info.fields)
        if (f.member(self) == field) fieldName = f.name;
    Log::Warningf("{} on '{}': the field {} is empty or its object is gone; skipped", info.name, gameObject().name(),
                  fieldName);
}

}  // namespace cid
