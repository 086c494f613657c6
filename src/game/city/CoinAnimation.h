#pragma once
// A coin of the street while a camera sees it: one degree more of yaw each frame, and a
// bob between `minRelativeYPosition` below and `maxRelativeYPosition` above where it
// was placed, by `movementRate` units a frame. Out of sight it stands still.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class CoinAnimation : public Behaviour {
public:
    glm::vec3 originalPositon{0};
    glm::vec3 newRotation{0};
    glm::vec3 currentPosition{0};
    bool rotates = false;
    bool ascending = true;
    float maxRelativeYPosition = 1;
    float minRelativeYPosition = 1;
    float movementRate = 0.1f;

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { rotates = true; }
    void OnBecameInvisible() override { rotates = false; }

    static void DeclareFields(FieldSet<CoinAnimation>& f);
};

}  // namespace cid
