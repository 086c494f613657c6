#pragma once
// One glyph of a shaped text, in atlas pixels: which glyph of which font, how far it
// moves the pen, where it sits from the pen, and which character of the text it came
// from (the place a line may break).

#include <cstdint>

#include <glm/glm.hpp>

namespace cid {

struct ShapedGlyph {
    std::uint32_t glyph = 0;    // in its font (the code point itself where nothing shapes)
    std::uint32_t cluster = 0;  // byte offset of its first character in the text
    std::uint8_t face = 0;      // which font of the set
    bool space = false;         // a space: lines break here
    bool lineFeed = false;      // a line feed: no picture, the next glyph starts a line
    float advance = 0;
    glm::vec2 offset{0.0f};     // from the pen, y up
};

}  // namespace cid
