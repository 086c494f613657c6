#pragma once
// Puts an element of the walking controls on the side of the screen the settings
// choose: the joystick goes to the right when "Controle: na direita" is chosen, and the
// run button and the command buttons, which share the place with it, go to the left.
// The element is mirrored across the screen's middle, from where the content put it.

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class JoystickSide : public Behaviour {
public:
    void Awake() override;
    void Start() override { Apply(); }
    void LateUpdate() override;


private:
    void Apply();

    glm::vec2 anchorMin_{0.0f}, anchorMax_{0.0f}, pivot_{0.0f}, position_{0.0f};
    bool placed_ = false;
    unsigned applied_ = 0;
};

}  // namespace cid
