#pragma once
// A video spot: offers the "watch" button while the avatar stands in it; pressing it
// opens the video screen and plays this spot's video. Once used it is tagged
// "Untagged" (no longer an unwatched video for the minimap) but stays usable. A spot
// whose video was watched already retags itself on creation, before the minimap
// builds its icons.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;
class ButtonsManager;

class WatchZone : public Behaviour {
public:
    int index = 0;
    Handle<GameObject> videoCanvas;
    Handle<GameObject> videoPlayer;
    std::string videoClip;
    Handle<Button> watchButton;
    Handle<ButtonsManager> buttonsManager;

    void Watch();

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<WatchZone>& f);

private:
    void GiveBack();
};

}  // namespace cid
