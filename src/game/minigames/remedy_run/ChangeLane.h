#pragma once
// On an obstacle, remedy or power-up that sits on a random lane of the track.

#include "platform/core/Behaviour.h"

namespace cid {

class ChangeLane : public Behaviour {
public:
    // World x of the three lanes where pickups and obstacles are put.
    static constexpr float kLanes[3] = {-4.6f, 0.0f, 4.6f};

    // Moves the object to one of the three lanes, each as likely, keeping its y and z.
    void PositionLane();

    static void DeclareFields(FieldSet<ChangeLane>& f);
};

}  // namespace cid
