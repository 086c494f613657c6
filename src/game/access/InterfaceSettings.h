#pragma once
// Puts the letter size and the high contrast chosen in the settings on the interface,
// at the start and whenever they change. It sits on the "Dialogue Manager", which every
// scene has and which lives from scene to scene.

#include "platform/core/Behaviour.h"

namespace cid {

class InterfaceSettings : public Behaviour {
public:
    // How much larger the interface is drawn at each letter size.
    static constexpr float kScales[] = {1.0f, 1.25f, 1.5f};

    void Start() override;
    void LateUpdate() override;


private:
    void Apply();
    unsigned applied_ = 0;
};

}  // namespace cid
