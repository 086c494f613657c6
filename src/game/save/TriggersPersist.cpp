/*
 * Remembers which descendants of its object are still active, by name, in the list that List()
 * supplies. A zone event leads through Collect to Record, once at once and once later; Start and
 * Apply replay that list on the next entry. Both directions walk the tree with Gather, whose first
 * entry is the own object, so their loops begin at 1.
 */
#include "game/save/TriggersPersist.h"

#include <algorithm>

#include "game/zones/ActionZone.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace cid {

void TriggersPersist::Awake() { ActionZone::ActionEvent.Subscribe<&TriggersPersist::Collect>(*this); }

void TriggersPersist::OnDestroy() { ActionZone::ActionEvent.Unsubscribe<&TriggersPersist::Collect>(*this); }

void TriggersPersist::Start() {
    // Without a list nothing was recorded yet, and the scene keeps its own active states.
    if (!List()) return;
    allChildren.clear();
    Gather(gameObject(), false);
    for (std::size_t i = 1; i < allChildren.size(); ++i)
        if (GameObject* o = allChildren[i].get(); o && !Listed(o->name())) o->SetActive(false);
    StartCoroutine(Apply());
}

void TriggersPersist::Collect() {
    Record();
    StartCoroutine(RecordLater());
}

void TriggersPersist::Gather(GameObject& object, bool activeOnly) {
    // An inactive object ends the walk for its whole subtree.
    if (activeOnly && (!object.activeInHierarchy() || object.destroyed())) return;
    allChildren.emplace_back(&object);
    for (Transform* child : object.transform().children()) Gather(child->gameObject(), activeOnly);
}

void TriggersPersist::Record() {
    allChildren.clear();
    Gather(gameObject(), true);
    triggersName.clear();
    for (std::size_t i = 1; i < allChildren.size(); ++i)
        if (const GameObject* o = allChildren[i].get()) triggersName.push_back(o->name());
    List() = triggersName;
}

// Dereferences List() unchecked, so callers must first make sure it holds a list.
bool TriggersPersist::Listed(const std::string& name) {
    const std::vector<std::string>& list = *List();
    return std::find(list.begin(), list.end(), name) != list.end();
}

Routine TriggersPersist::Apply() {
    co_await WaitForSeconds(kDelay);
    // The list may have been emptied during the wait, and Listed needs one.
    if (!List()) co_return;
    allChildren.clear();
    Gather(gameObject(), false);
    for (std::size_t i = 1; i < allChildren.size(); ++i)
        if (GameObject* o = allChildren[i].get()) o->SetActive(Listed(o->name()));
}

// Zones that remove themselves do so up to kDelay after use: twice that is past it
// whatever the frame times.
Routine TriggersPersist::RecordLater() {
    co_await WaitForSeconds(2 * kDelay);
    Record();
}

}  // namespace cid
