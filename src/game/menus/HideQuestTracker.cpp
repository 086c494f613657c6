/*
 * Finds the quest tracker by name, hides it and keeps a handle, through which the same object is
 * shown again later.
 */
#include "game/menus/HideQuestTracker.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(HideQuestTracker);

void HideQuestTracker::DeclareFields(FieldSet<HideQuestTracker>&) {}

void HideQuestTracker::OnEnable() {
    GameObject* tracker = world().Find(QuestTrackerHud::kObjectName);
    if (!tracker) return;
    tracker_ = Handle<GameObject>(*tracker);
    tracker->SetActive(false);
}

void HideQuestTracker::OnDisable() {
    if (GameObject* tracker = tracker_.get()) tracker->SetActive(true);
    // Emptied so that a later enable that finds no tracker leaves nothing for the next disable to
    // show.
    tracker_ = {};
}

}  // namespace cid
