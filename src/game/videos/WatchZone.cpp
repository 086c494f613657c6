/*
 * Links a trigger area to the shared video screen through a button borrowed from ButtonsManager.
 * Entering takes the button and attaches a listener; pressing it calls Watch, which opens the
 * canvas, sets the clip and hands the index to StreamVideo. Leaving, disabling and destroying all
 * go through GiveBack. The watchButton handle is the state that ties these together: while it is
 * set, the zone holds a button.
 */
#include "game/videos/WatchZone.h"

#include "game/SceneNames.h"
#include "game/videos/StreamVideo.h"
#include "game/videos/VideosManager.h"
#include "game/zones/ActionZone.h"
#include "game/zones/ButtonsManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoPlayer.h"

namespace cid {

CID_REGISTER_COMPONENT(WatchZone);

void WatchZone::DeclareFields(FieldSet<WatchZone>& f) {
    f.Add("index", &WatchZone::index)
        .Add("videoCanvas", &WatchZone::videoCanvas)
        .Add("videoPlayer", &WatchZone::videoPlayer)
        .Add("videoClip", &WatchZone::videoClip);
    f.Find("buttonsManager", &WatchZone::buttonsManager, ByName(names::kCommandButtons), LookupWhen::FirstFrame);
    f.Method("Watch", &WatchZone::Watch);
}

void WatchZone::Awake() {
    // The lookup relies on a list that already exists, from an earlier scene or a save; with none,
    // the tag stays.
    if (VideosManager::HasWatched(index)) gameObject().SetTag("Untagged");
}

void WatchZone::OnTriggerEnter(Collider& other) {
    // A second avatar collider entering must not take another button while one is held.
    if (!other.CompareTag(names::kPlayerTag) || watchButton) return;
    // The declared lookup happens at the first frame, so a trigger that comes sooner or found
    // nothing then tries once more.
    if (!buttonsManager) FindMissingCollaborators();
    if (!buttonsManager) return;
    Button* shown = buttonsManager->enableButton("watch");
    watchButton = Handle<Button>(shown);
    if (shown)
        shown->onClick.AddListener(Handle<Behaviour>(this), [this, button = watchButton] {
            // The button is captured by value and compared, so a press that arrives after
            // GiveBack, or for an earlier visit's button, is ignored.
            if (watchButton == button) Watch();
        });
}

void WatchZone::Watch() {
    GameObject* playerObject = videoPlayer.get();
    StreamVideo* stream = playerObject ? playerObject->GetComponent<StreamVideo>() : nullptr;
    // Leaves before anything changes, so a press during a video cannot swap the clip under it.
    if (stream && stream->playing()) return;
    gameObject().SetTag("Untagged");
    if (GameObject* canvas = videoCanvas.get()) canvas->SetActive(true);
    if (!playerObject) return;
    // StreamVideo deactivates this object after each video, so it must be active again before
    // StartPlayer.
    playerObject->SetActive(true);
    // Set before StartPlayer, because PlayVideo prepares the player straight away.
    if (auto* player = playerObject->GetComponent<VideoPlayer>()) player->clip = videoClip;
    if (stream) stream->StartPlayer(index);
    ActionZone::ActionEvent.Raise();
}

void WatchZone::OnTriggerExit(Collider& other) {
    if (other.CompareTag(names::kPlayerTag)) GiveBack();
}

void WatchZone::OnDisable() { GiveBack(); }

void WatchZone::OnDestroy() { GiveBack(); }

// Emptying the handle makes old listeners fail their comparison and lets the next entry take a
// button.
void WatchZone::GiveBack() {
    if (buttonsManager) buttonsManager->disableButton(watchButton);
    watchButton.reset();
}

}  // namespace cid
