/*
 * Breaks a text into lines that fit a box's width, then sets a pen position for each glyph. The
 * first pass collects lines as ranges of decoded characters with their widths; the second needs
 * the number of lines to place the block, and the widths to align each line. The working lists are
 * kept per thread so their memory is reused.
 */
#include "platform/backends/gl/TextLayout.h"

#include <cstdint>

#include "platform/backends/gl/FontAtlas.h"
#include "platform/backends/gl/Utf8.h"

namespace cid {
namespace {

struct Line {
    std::size_t begin, end;  // into the code point list
    float width;
};

}  // namespace

void PlaceText(std::string_view utf8, const FontAtlas& atlas, float scale, glm::vec2 boxMin, glm::vec2 boxMax,
               TextAnchor anchor, TextPlacement& out) {
    out.glyphs.clear();
    thread_local std::vector<char32_t> codes;
    thread_local std::vector<Line> lines;
    codes.clear();
    lines.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        if (c != '\r') codes.push_back(c);
    }
    const float maxWidth = boxMax.x - boxMin.x;
    const auto advance = [&](char32_t c) { return atlas.Glyph(c).advance * scale; };

    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        if (c == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = advance(c);
        // A space never starts a new line, even past the edge, and i > begin leaves at least one
        // character on each wrapped line, however narrow the box.
        if (c != ' ' && width + a > maxWidth && i > begin) {
            if (lastSpace != SIZE_MAX) {
                // With advances of 10 in a box 50 wide, "ab cdef" overflows at the e: the line
                // "ab" is kept with width 20, the space is dropped, and the next line starts with
                // "cd", also 20 wide, before the e is added.
                float kept = 0;
                for (std::size_t k = begin; k < lastSpace; ++k) kept += advance(codes[k]);
                lines.push_back({begin, lastSpace, kept});
                begin = lastSpace + 1;
                width = 0;
                for (std::size_t k = begin; k < i; ++k) width += advance(codes[k]);
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastSpace = SIZE_MAX;
        }
        if (c == ' ') lastSpace = i;
        width += a;
    }
    lines.push_back({begin, codes.size(), width});

    const float lineHeight = atlas.lineHeight() * scale;
    const float ascent = atlas.ascent() * scale;
    const float blockHeight =
        static_cast<float>(lines.size() - 1) * lineHeight + (atlas.ascent() - atlas.descent()) * scale;
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    float top = boxMax.y;
    // Half the spare height goes above the block: in a box from 0 to 100, a block 40 high has its
    // top at 70 and its bottom at 30.
    if (row == 1) top = (boxMin.y + boxMax.y + blockHeight) * 0.5f;
    if (row == 2) top = boxMin.y + blockHeight;

    float baseline = top - ascent;
    for (const Line& line : lines) {
        float x = boxMin.x;
        if (column == 1) x = (boxMin.x + boxMax.x - line.width) * 0.5f;
        if (column == 2) x = boxMax.x - line.width;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            out.glyphs.push_back({codes[k], {x, baseline}});
            x += advance(codes[k]);
        }
        // Overwritten line by line, so the last line's end remains. An empty text still has one
        // empty line, which gives the caret its place.
        out.caret = {x, baseline};
        baseline -= lineHeight;
    }
}

}  // namespace cid
