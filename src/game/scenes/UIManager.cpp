/*
 * Holds a countdown's start time and switches its display on and off. CountdownScript reads the
 * time back through CountdownTime() when its object is enabled.
 */
#include "game/scenes/UIManager.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

namespace cid {

CID_REGISTER_COMPONENT(UIManager);

void UIManager::DeclareFields(FieldSet<UIManager>& f) {
    f.Add("countdown", &UIManager::countdown)
        .Add("loadingScreen", &UIManager::loadingScreen)
        .Add("countdownTime", &UIManager::countdownTime);
    f.Method("StartCountdown", &UIManager::StartCountdown).Method("StopCountdown", &UIManager::StopCountdown);
}

void UIManager::StartCountdown(float time) {
    // Set before the display is activated, because CountdownScript::OnEnable reads it then.
    countdownTime = time;
    if (GameObject* display = countdown.get()) display->SetActive(true);
}

void UIManager::StopCountdown() {
    if (GameObject* display = countdown.get()) display->SetActive(false);
}

void UIManager::Start() {
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(false);
}

}  // namespace cid
