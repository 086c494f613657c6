#pragma once
// A small interface and avatar for the movement tests: a canvas with the joystick
// control (tagged "GameController", handle and background images) and the
// "Run Button", and an avatar tagged "Player" with a rigid body, an animator and
// PlayerControllerScript. Frames are 1/60 s; physics steps 0.02 s.

#include <glm/glm.hpp>

#include "../../platform/ui/UiTestWorld.h"
#include "game/player/PlayerControllerScript.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Joystick.h"

namespace cid::test {

class AvatarWorld {
public:
    static constexpr glm::vec2 kJoystickCentre{200, 200};
    static constexpr glm::vec2 kRunButtonCentre{1150, 150};

    explicit AvatarWorld(bool withAvatar = true) {
        canvas = &ui.AddCanvas("Main Canvas");
        GameObject& back = ui.AddImage("Joystick", *canvas, 100, 100, 200, 200);
        back.SetTag("GameController");
        GameObject& knob = ui.world.CreateObject("Handle", &back.transform());
        knob.AddComponent<RectTransform>().SetSizeDelta({80, 80});
        handle = &knob.AddComponent<Image>();
        stick = &back.AddComponent<Joystick>();
        stick->handle = Handle<Image>(handle);
        GameObject& run = ui.AddImage("Run Button", *canvas, 1100, 100, 100, 100);
        runButton = &run.AddComponent<EventTrigger>();
        if (withAvatar) SpawnAvatar();
    }

    PlayerControllerScript& SpawnAvatar(glm::vec3 at = glm::vec3(0.0f)) {
        avatar = &ui.world.CreateObject("Avatar");
        avatar->SetTag("Player");
        avatar->transform().SetPosition(at);
        avatar->AddComponent<Rigidbody>();
        anim = &avatar->AddComponent<Animator>();
        player = &avatar->AddComponent<PlayerControllerScript>();
        return *player;
    }

    World& world() { return ui.world; }
    void Frames(int n = 1) { ui.Step(n); }
    // Frames until `n` more physics steps have run; the stick read by the frame before
    // is what those steps use.
    void PhysicsSteps(int n) {
        const auto until = world().time().fixedStepCount + static_cast<std::uint64_t>(n);
        while (world().time().fixedStepCount < until) Frames();
    }
    // Sets the stick and lets one frame read it.
    void Push(float horizontal, float vertical) {
        stick->SetOverride({horizontal, vertical});
        Frames();
    }
    void Release() {
        stick->ClearOverride();
        Frames();
    }
    glm::vec3 position() const { return avatar->transform().position(); }
    // Average speed over `steps` physics steps and the direction travelled.
    glm::vec3 Travel(int steps) {
        const glm::vec3 from = position();
        PhysicsSteps(steps);
        return (position() - from) / (static_cast<float>(steps) * world().time().fixedDeltaTime);
    }

    UiTestWorld ui;
    GameObject* canvas = nullptr;
    Joystick* stick = nullptr;
    Image* handle = nullptr;
    EventTrigger* runButton = nullptr;
    GameObject* avatar = nullptr;
    Animator* anim = nullptr;
    PlayerControllerScript* player = nullptr;
};

}  // namespace cid::test
