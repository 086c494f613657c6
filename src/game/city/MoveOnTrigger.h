#pragma once
// A trigger volume that puts whatever enters it at `movePosition` (world space): a
// way back from where the avatar or a car must not stay. A collider that belongs to a
// body (a child collider of the avatar or of a car) moves the body's object, so the
// body is never left behind.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class MoveOnTrigger : public Behaviour {
public:
    glm::vec3 movePosition{0};

    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<MoveOnTrigger>& f);
};

}  // namespace cid
