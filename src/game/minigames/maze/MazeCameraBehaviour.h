#pragma once
// The rescue maze's camera: follows its target from behind at `distance`, its height
// easing towards the target's height plus `height`, and looks at it. Dragging and
// scrolling (the "Mouse X", "Mouse Y" and "Mouse ScrollWheel" axes, scaled by
// `sensibility`) swing it round, raise it and bring it nearer; a swing lasts only while
// the drag does.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class MazeCameraBehaviour : public Behaviour {
public:
    Handle<GameObject> target;
    float distance = 10;
    float maxDistance = 10;
    float minDistance = 4;
    float height = 5;
    float minHeight = -1;
    float maxHeight = 10;
    float heightDamping = 2;
    float rotationDamping = 3;
    glm::vec3 sensibility{0.0f};

    void LateUpdate() override;

    static void DeclareFields(FieldSet<MazeCameraBehaviour>& f);
};

}  // namespace cid
