#pragma once
// A small interface and avatar for the movement tests: a canvas with the joystick
// control (tagged "GameController", handle and background images) and the
// "Run Button", and an avatar tagged "Player" with a rigid body, an animator and
// PlayerControllerScript. Frames are 1/60 s; physics steps 0.02 s.

#include <glm/glm.hpp>

#include "game/player/PlayerControllerScript.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "support/GameHarness.h"

namespace cid::test {

inline constexpr const char* kJoystickScene = R"(scene: Controles
objects:
  - name: Main Canvas
    components:
      - type: Canvas
    children:
      - name: Joystick
        tag: GameController
        components:
          - type: RectTransform
            anchorMin: [0, 0]
            anchorMax: [0, 0]
            pivot: [0, 0]
            anchoredPosition: [100, 100]
            sizeDelta: [200, 200]
          - type: Image
          - type: Joystick
            handle: Handle
        children:
          - name: Handle
            components:
              - type: RectTransform
                sizeDelta: [80, 80]
              - type: Image
      - name: Run Button
        components:
          - type: RectTransform
            anchorMin: [0, 0]
            anchorMax: [0, 0]
            pivot: [0, 0]
            anchoredPosition: [1100, 100]
            sizeDelta: [100, 100]
          - type: Image
          - type: EventTrigger
)";

class AvatarWorld : public GameHarness {
public:
    static constexpr glm::vec2 kJoystickCentre{200, 200};
    static constexpr glm::vec2 kRunButtonCentre{1150, 150};

    explicit AvatarWorld(bool withAvatar = true) {
        EXPECT_TRUE(Build(kJoystickScene));
        canvas = Find("Main Canvas");
        stick = Get<Joystick>("Joystick");
        handle = Get<Image>("Handle");
        runButton = Get<EventTrigger>("Run Button");
        if (withAvatar) SpawnAvatar();
    }

    PlayerControllerScript& SpawnAvatar(glm::vec3 at = glm::vec3(0.0f)) {
        avatar = &world().CreateObject("Avatar");
        avatar->SetTag("Player");
        avatar->transform().SetPosition(at);
        avatar->AddComponent<Rigidbody>();
        anim = &avatar->AddComponent<Animator>();
        player = &avatar->AddComponent<PlayerControllerScript>();
        return *player;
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

    GameObject* canvas = nullptr;
    Joystick* stick = nullptr;
    Image* handle = nullptr;
    EventTrigger* runButton = nullptr;
    GameObject* avatar = nullptr;
    Animator* anim = nullptr;
    PlayerControllerScript* player = nullptr;
};

}  // namespace cid::test
