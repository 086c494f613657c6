#pragma once
// On the primary objective's minimap icon, a child of the objective: keeps the icon
// over its objective, or, when the objective is more than `maxDistance` away from the
// avatar on the ground, at `maxDistance` from the avatar in the objective's direction,
// so a far objective's icon rides the edge of the minimap. The enlarged map shows it
// over the objective at any distance. The icon keeps its own height.
//
// An icon whose place came out as it was (a near objective while the avatar walks, or
// nothing moving) is left alone, so only the icons riding the edge cost a frame.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class ObjectiveIconFollow : public Behaviour {
public:
    float maxDistance = 40;
    Handle<GameObject> player;
    Handle<GameObject> parent;
    // Set by the minimap while the enlarged map is shown.
    bool mapExpansionEnabled = false;

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<ObjectiveIconFollow>& f);

private:
    // The world place last given to the icon, with the stamps its placement and its
    // parent's had then: while both stand, giving it that place again changes nothing.
    glm::vec3 placed_{0.0f};
    std::uint64_t placedStamp_ = 0;
    std::uint64_t parentStamp_ = 0;
    const Transform* placedUnder_ = nullptr;
    // The inverse of the parent's world matrix, made once per placement of the parent.
    glm::mat4 toParent_{1.0f};
};

}  // namespace cid
