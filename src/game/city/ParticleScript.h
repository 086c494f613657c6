#pragma once
// A turning decoration: `speed` degrees per second about its own x, y and z axes.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class ParticleScript : public Behaviour {
public:
    glm::vec3 speed{0};

    void Update() override;

    static void DeclareFields(FieldSet<ParticleScript>& f);
};

}  // namespace cid
