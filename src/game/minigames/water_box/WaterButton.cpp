/*
 * Pointer events only set a flag; a coroutine started once in Start polls it and makes the plug
 * steps, so the pace of plugging does not depend on how often the player taps. A step shrinks the
 * button together with the leak it points to and lowers that leak's rate, until one last step
 * removes both.
 */
#include "game/minigames/water_box/WaterButton.h"

#include "game/audio/AudioManager.h"
#include "game/minigames/water_box/WaterSplatterBehaviour.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(WaterButton);

void WaterButton::DeclareFields(FieldSet<WaterButton>& f) {
    f.Add("decreaseRate", &WaterButton::decreaseRate);
    f.Method("DecreaseSize", &WaterButton::DecreaseSize);
}

void WaterButton::OnPointerDown(const PointerEvent&) { isPressed = true; }

void WaterButton::OnPointerUp(const PointerEvent&) { isPressed = false; }

void WaterButton::OnEnable() {
    if (GameObject* manager = world().Find("Audio Manager")) {
        audio = Handle<GameObject>(*manager);
        Play("OpenHole");
    }
}

void WaterButton::Start() { StartCoroutine(Plugging()); }

Routine WaterButton::Plugging() {
    for (;;) {
        if (isPressed) {
            DecreaseSize();
            // A release during this wait is noticed only after it, and releasing and pressing
            // again within it brings no extra step.
            co_await WaitForSeconds(kStepInterval);
        } else {
            co_await NextFrame();
        }
    }
}

void WaterButton::DecreaseSize() {
    // DecreaseSize is also registered as a method by name, so a call can come from outside the
    // coroutine; once the end is reached it must neither destroy nor play twice.
    if (plugged_) return;
    GameObject* splatter = waterSplatter.get();
    if (!splatter) {
        // Its leak went some other way; the button has nothing left to plug.
        plugged_ = true;
        world().Destroy(gameObject());
        return;
    }
    const glm::vec3 leakScale = splatter->transform().localScale();
    // Tested before shrinking, so the scale never reaches zero or turns negative. With a rate of
    // 0.1, a leak at 0.35 shrinks to 0.25, 0.15 and 0.05, and the fourth step removes it. Only x
    // is tested, though the three axes shrink alike.
    if (leakScale.x - decreaseRate <= 0) {
        plugged_ = true;
        world().Destroy(*splatter);
        world().Destroy(gameObject());
        Play("CloseHole");
        return;
    }
    transform().SetLocalScale(transform().localScale() - glm::vec3(decreaseRate));
    splatter->transform().SetLocalScale(leakScale - glm::vec3(decreaseRate));
    if (auto* leak = splatter->GetComponent<WaterSplatterBehaviour>()) leak->DecreaseWaterLoss();
}

void WaterButton::Play(const char* sound) const {
    const GameObject* manager = audio.get();
    if (AudioManager* registry = manager ? manager->GetComponent<AudioManager>() : nullptr) registry->Play(sound);
}

}  // namespace cid
