#pragma once
// A fan's blades: one degree more of yaw each frame.

#include "platform/core/Behaviour.h"

namespace cid {

class FanBladeRotation : public Behaviour {
public:
    void Update() override;

    static void DeclareFields(FieldSet<FanBladeRotation>& f);
};

}  // namespace cid
