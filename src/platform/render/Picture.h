#pragma once
// A picture of the content (an icon, a badge): a square or oblong of pixels and the
// layers drawn on it in order, each a shape with a fill and an outline, or an emoji of
// the colour emoji font. Coordinates are the picture's pixels from its top-left corner,
// y down, as a drawing program gives them.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace cid {

// A Circle (`center`, `radius`), a Rect (`center`, `size`, corners rounded by
// `radius`), a Polygon (`points`, at least 3, in order round it) or an Emoji (`text`,
// fitted into the square of side `size.x` at `center`).
enum class PictureShape { Circle, Rect, Polygon, Emoji };

template <>
struct EnumNames<PictureShape> {
    static constexpr std::array names{"Circle", "Rect", "Polygon", "Emoji"};
};

struct PictureLayer {
    PictureShape shape = PictureShape::Circle;
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    float radius = 0;
    std::vector<glm::vec2> points;
    std::string text;
    Color fill{0, 0, 0, 0};    // none unless given
    Color stroke{0, 0, 0, 0};  // none unless given
    float strokeWidth = 0;     // centred on the shape's edge
    float rotation = 0;        // degrees, clockwise about `center` (Rect and Emoji)

    static void DeclareFields(FieldSet<PictureLayer>& f) {
        f.Add("shape", &PictureLayer::shape).Add("center", &PictureLayer::center).Add("size", &PictureLayer::size);
        f.Add("radius", &PictureLayer::radius).Add("points", &PictureLayer::points).Add("text", &PictureLayer::text);
        f.Add("fill", &PictureLayer::fill).Add("stroke", &PictureLayer::stroke);
        f.Add("strokeWidth", &PictureLayer::strokeWidth).Add("rotation", &PictureLayer::rotation);
    }
};

struct Picture {
    static constexpr int kMaxSide = 512;
    static constexpr std::size_t kMaxLayers = 64;
    static constexpr std::size_t kMaxPoints = 256;  // of one polygon

    int width = 0, height = 0;
    std::vector<PictureLayer> layers;
};

}  // namespace cid
