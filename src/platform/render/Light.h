#pragma once
// A light: the sun (directional, along its object's +z), a point or a spot. The
// brightest directional light whose `shadows` are on casts the scene's shadows; a
// second, fill light from the sky says `shadows: None`.

#include <array>

#include "platform/content/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace cid {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightType> {
    static constexpr std::array names{"Directional", "Point", "Spot"};
};

template <>
struct EnumNames<LightShadows> {
    static constexpr std::array names{"None", "Hard", "Soft"};
};

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;  // "lightType" in content: "type" names the component there
    Color color;
    float intensity = 1;
    float range = 10;      // point and spot
    float spotAngle = 30;  // degrees, full cone
    LightShadows shadows = LightShadows::Soft;  // directional lights only

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<Light>& f);
};

}  // namespace cid
