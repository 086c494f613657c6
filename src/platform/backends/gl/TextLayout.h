#pragma once
// Places a text's glyphs in a box: lines break at line feeds and, when a line grows
// wider than the box, at its last space (a word longer than the box breaks where it
// overflows); the block sits in the box as its anchor says. Text that does not fit
// the box's height runs over it.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/TextAnchor.h"

namespace cid {

class FontAtlas;

struct PlacedGlyph {
    char32_t codePoint;
    glm::vec2 pen;  // on the baseline, in the box's units
};

struct TextPlacement {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 caret{0.0f};  // the pen after the last glyph: where typing goes on
};

// `scale`: box units per atlas pixel.
void PlaceText(std::string_view utf8, const FontAtlas& atlas, float scale, glm::vec2 boxMin, glm::vec2 boxMax,
               TextAnchor anchor, TextPlacement& out);

}  // namespace cid
