#pragma once
// Places a shaped text's glyphs in a box: lines break at line feeds and, when a line
// grows wider than the box, at its last space (a word longer than the box breaks where
// it overflows); the block sits in the box as its anchor says. Text that does not fit
// the box's height runs over it.

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backends/text/ShapedGlyph.h"
#include "platform/backends/text/TextMetrics.h"
#include "platform/ui/TextAnchor.h"

namespace cid {

struct PlacedGlyph {
    std::size_t index;  // into the shaped glyphs
    glm::vec2 pen;      // the glyph's origin (its offset included), in the box's units
};

struct TextPlacement {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 caret{0.0f};  // the pen after the last glyph: where typing goes on
};

// `scale`: box units per pixel of the shaped glyphs and the metrics.
void PlaceText(std::span<const ShapedGlyph> glyphs, const TextMetrics& metrics, float scale, glm::vec2 boxMin,
               glm::vec2 boxMax, TextAnchor anchor, TextPlacement& out);

}  // namespace cid
