#pragma once
// On the primary objective's minimap icon, a child of the objective: keeps the icon
// over its objective, or, when the objective is more than `maxDistance` away from the
// avatar on the ground, at `maxDistance` from the avatar in the objective's direction,
// so a far objective's icon rides the edge of the minimap. The enlarged map shows it
// over the objective at any distance. The icon keeps its own height.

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
};

}  // namespace cid
