#pragma once
// A direction arrow of the report maze that drifts slowly out from its parent's centre
// and back, along the parent's x axis when it sits off-centre in x, else along z. Each
// frame it covers `moveRate` of the remaining way to the outer or inner distance and
// turns back within `moveRate` of either. Shown again, it starts from where the scene
// put it.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class ArrowPositionAnimation : public Behaviour {
public:
    glm::vec3 originalRelativePosition{0.0f};
    bool increaseDistance = true;
    float maxRelativeDistance = 2;
    float minRelativeDistance = 1.5f;
    float moveRate = 0.01f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<ArrowPositionAnimation>& f);
};

}  // namespace cid
