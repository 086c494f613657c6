#pragma once
// A light: the sun (directional, along its object's +z), a point or a spot.

#include <array>

#include "platform/content/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace cid {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::array names{"Directional", "Point", "Spot"};
};

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;  // "lightType" in content: "type" names the component there
    Color color;
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // degrees, full cone

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<Light>& f);
};

}  // namespace cid
