#pragma once
// The one way from scene to scene by name: doors, buttons and dialogue content all end
// in ChangeScene. Before leaving it remembers where the avatar stood and which scene
// that was (previousScene), so a minigame can send the player back where it started.
// With a loading screen and a progress bar the next scene loads in the background
// while the bar fills; otherwise it loads at once.
//
// On the object tagged "GameManager" it also offers dialogue content the script
// functions "SetName" and "ChangeScene".

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class Slider;

class ChangeSceneScript : public Behaviour {
public:
    Handle<GameObject> loadingScreen;
    Handle<Slider> progressionSlider;
    // The target scene, as named in the build list.
    std::string name;
    // The last scene left through ChangeScene while an avatar existed; empty until then.
    static std::string previousScene;

    void SetName(const std::string& sceneName);
    // A target outside the build list only stores the avatar's position; while a change
    // is already under way (a double tap on a door) the call is ignored.
    void ChangeScene();
    // A minigame's way back: the target becomes previousScene, unless none is known yet,
    // in which case the editor's target stays so the player is never stuck.
    void SetNameToPreviousScene();

    // The progress bar never shows more than this: the last tenth is the switch itself.
    static constexpr float kMaxShownProgress = 0.9f;

    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<ChangeSceneScript>& f);

private:
    Routine LoadInBackground();
    bool registered_ = false;
};

}  // namespace cid
