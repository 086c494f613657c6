/*
 * Breaks a run of shaped glyphs into lines by adding up their scaled advances, then walks the
 * lines to give each glyph a position in the box. The first pass settles line ranges and widths,
 * which the second needs for centring, right alignment and the block's height. Coordinates are y
 * up, so baselines go down from the top. The line list is kept per thread to reuse its memory.
 */
#include "platform/backends/text/TextLayout.h"

#include <cstdint>

namespace cid {
namespace {

struct Line {
    std::size_t begin, end;  // into the glyphs
    float width;
};

}  // namespace

void PlaceText(std::span<const ShapedGlyph> glyphs, const TextMetrics& metrics, float scale, glm::vec2 boxMin,
               glm::vec2 boxMax, TextAnchor anchor, TextPlacement& out) {
    out.glyphs.clear();
    thread_local std::vector<Line> lines;
    lines.clear();
    const float maxWidth = boxMax.x - boxMin.x;
    const auto advance = [&](std::size_t k) { return glyphs[k].advance * scale; };

    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const ShapedGlyph& g = glyphs[i];
        if (g.lineFeed) {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advance(i);
        // A space does not start a new line and may hang past the edge. Requiring i > begin leaves
        // at least one glyph on a line, even in a box narrower than that glyph.
        if (!g.space && width + a > maxWidth && i > begin) {
            // The space broken at belongs to neither line. With \"ab cd\" at 10 per glyph and a
            // width of 40, `d` overflows: the first line keeps `ab` at 20, and the next starts at
            // `c` with width 10 before `d` is added.
            if (lastSpace != SIZE_MAX) {
                float kept = 0;
                for (std::size_t k = begin; k < lastSpace; ++k) kept += advance(k);
                lines.push_back({begin, lastSpace, kept});
                begin = lastSpace + 1;
                width = 0;
                for (std::size_t k = begin; k < i; ++k) width += advance(k);
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (g.space) lastSpace = i;
        width += a;
    }
    // Added even for empty text, so there is a line to put the caret on and lines.size() - 1
    // cannot wrap around.
    lines.push_back({begin, glyphs.size(), width});

    const float lineHeight = metrics.lineHeight * scale;
    const float ascent = metrics.ascent * scale;
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lineHeight + (metrics.ascent - metrics.descent) * scale;
    // The anchors are numbered row by row, three to a row: value 5 gives column 2 and row 1, the
    // right of the middle row.
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    float top = boxMax.y;
    if (row == 1) top = (boxMin.y + boxMax.y + blockHeight) * 0.5f;
    if (row == 2) top = boxMin.y + blockHeight;

    float baseline = top - ascent;
    for (const Line& line : lines) {
        float x = boxMin.x;
        if (column == 1) x = (boxMin.x + boxMax.x - line.width) * 0.5f;
        if (column == 2) x = boxMax.x - line.width;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            out.glyphs.push_back({k, glm::vec2(x, baseline) + glyphs[k].offset * scale});
            x += advance(k);
        }
        // Overwritten line by line, so the last line's end remains.
        out.caret = {x, baseline};
        baseline -= lineHeight;
    }
}

}  // namespace cid
