#pragma once
// A colour with components in 0..1. Its own type, not a glm::vec4, so that content
// files can write it as a colour ("#RRGGBB") and fields say what they hold.

#include <glm/glm.hpp>

namespace cid {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 rgba() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace cid
