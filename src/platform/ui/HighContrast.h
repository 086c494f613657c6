#pragma once
// The colours of the high-contrast interface: plain panels and backgrounds become black
// or white (whichever is nearer), buttons bright yellow, and each text black or white,
// whichever stands out from the background it is drawn on. Pictures keep their own
// colours, and what is faint stays as faint (a joystick's ring over the scene).

#include <glm/vec4.hpp>

namespace cid {

class Graphic;

class HighContrast {
public:
    static constexpr glm::vec4 kButton{1.0f, 0.84f, 0.0f, 1.0f};
    static constexpr float kSolid = 0.3f;  // alpha from which a background is a panel

    // `color` is the graphic's colour as it would be drawn.
    static glm::vec4 Adjust(const Graphic& graphic, const glm::vec4& color);
    static float Luminance(const glm::vec4& color);
};

}  // namespace cid
