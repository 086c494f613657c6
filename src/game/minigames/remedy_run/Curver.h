#pragma once
// Feeds the world-bending strength to the shaders every frame: the track bends away
// as it goes into the distance.

#include "platform/core/Behaviour.h"

namespace cid {

class Curver : public Behaviour {
public:
    float curveStrength = 0.01f;
    int m_CurveStrengthID = 0;

    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<Curver>& f);
};

}  // namespace cid
