#pragma once
// The extra lives of a stretch of the remedy run: made as children on the first frame
// and spread over the track like obstacles, once; a taken one stays hidden.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class PowerUp : public Behaviour {
public:
    std::vector<TemplateRef> powerUps;  // with a child collider tagged "Health"
    glm::vec2 numOfPowerUps{0, 0};
    std::vector<Handle<GameObject>> newPowerUps;

    void Start() override;

    static void DeclareFields(FieldSet<PowerUp>& f);
};

}  // namespace cid
