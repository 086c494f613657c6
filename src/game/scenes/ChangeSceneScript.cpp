/*
 * Changes scenes by name, for callers in the scene and for dialogue content. A caller sets the
 * target with SetName or SetNameToPreviousScene, then calls ChangeScene, which stores the avatar's
 * position, updates previousScene and loads directly or through LoadInBackground. previousScene is
 * static, so it outlives the scene objects that write it.
 */
#include "game/scenes/ChangeSceneScript.h"

#include <algorithm>

#include "game/player/PlayerPositionPersist.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

namespace cid {

CID_REGISTER_COMPONENT(ChangeSceneScript);

std::string ChangeSceneScript::previousScene;

namespace {
const bool kResetRegistered = StaticState::Register("ChangeSceneScript", [] { ChangeSceneScript::previousScene.clear(); });
}  // namespace

void ChangeSceneScript::DeclareFields(FieldSet<ChangeSceneScript>& f) {
    f.Add("loadingScreen", &ChangeSceneScript::loadingScreen)
        .Add("progressionSlider", &ChangeSceneScript::progressionSlider)
        .Add("name", &ChangeSceneScript::name);
    f.Method("SetName", &ChangeSceneScript::SetName).Method("ChangeScene", &ChangeSceneScript::ChangeScene);
}

void ChangeSceneScript::Start() {
    if (!CompareTag("GameManager")) return;
    Dialogue::BindFunction("SetName", *this, &ChangeSceneScript::SetName);
    Dialogue::BindFunction("ChangeScene", *this, &ChangeSceneScript::ChangeScene);
    // Remembered so that destroying an untagged instance doesn't unbind the functions of the
    // tagged one.
    registered_ = true;
}

void ChangeSceneScript::OnDestroy() {
    if (!registered_) return;
    Dialogue::UnbindFunction("SetName");
    Dialogue::UnbindFunction("ChangeScene");
}

void ChangeSceneScript::SetName(const std::string& sceneName) { name = sceneName; }

void ChangeSceneScript::SetNameToPreviousScene() {
    if (!previousScene.empty()) name = previousScene;
}

void ChangeSceneScript::ChangeScene() {
    SceneManager& scenes = world().Get<SceneManager>();
    // Checked before anything is stored, so a repeated call can't alter the position or
    // previousScene.
    if (scenes.isChangePending()) return;
    const bool known = !name.empty() && scenes.GetBuildIndex(name) >= 0;
    if (world().FindWithTag("Player")) {
        // The position is stored even when the target is empty or unknown. Reloading the active
        // scene leaves previousScene alone, so a restarted minigame still knows where the player
        // came from.
        PlayerPositionPersist::storeInChangeScene(scenes.activeSceneIndex());
        // Only a scene actually left counts; a bad target must not lose the way back.
        if (known && scenes.activeSceneName() != name) previousScene = scenes.activeSceneName();
    }
    if (name.empty()) return;
    if (!known) {
        Log::Errorf("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return;
    }
    if (loadingScreen && progressionSlider)
        StartCoroutine(LoadInBackground());
    else
        scenes.LoadScene(name);
}

Routine ChangeSceneScript::LoadInBackground() {
    const std::shared_ptr<AsyncOperation> load = world().Get<SceneManager>().LoadSceneAsync(name);
    // Without an operation the loading screen stays hidden.
    if (!load) co_return;
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    while (!load->isDone()) {
        // The handle is resolved again each frame, and a missing bar doesn't stop the wait.
        // Progress of 0.95 shows as 0.9.
        if (Slider* bar = progressionSlider.get()) bar->SetValue(std::clamp(load->progress(), 0.0f, kMaxShownProgress));
        co_await NextFrame();
    }
}

}  // namespace cid
