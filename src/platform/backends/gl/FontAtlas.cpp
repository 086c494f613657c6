/*
 * Packs the glyphs of kRanges into one square single-channel texture and records a quad for each,
 * in range order. Glyph later turns a character into an index by walking the same ranges, so the
 * two must agree on that order. Bake has to succeed before Glyph is called, since the glyph list
 * is empty until then.
 */
#include "platform/backends/gl/FontAtlas.h"

#include <array>

#include <stb_truetype.h>

#include "platform/backends/text/TextMetrics.h"

namespace cid {
namespace {

constexpr int kMaxAtlasSide = 4096;

}  // namespace

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Bake(const unsigned char* fontData, int pixelSize) {
    // Small text gets horizontal oversampling, which keeps its strokes even.
    const unsigned oversample = pixelSize < 40 ? 2 : 1;
    std::array<std::vector<stbtt_packedchar>, std::size(kRanges)> packed;
    std::array<stbtt_pack_range, std::size(kRanges)> ranges{};
    for (std::size_t r = 0; r < std::size(kRanges); ++r) {
        packed[r].resize(static_cast<std::size_t>(kRanges[r].count));
        // STBTT_POINT_SIZE marks the size as an em size; a plain number would be read as the
        // height from ascent to descent.
        ranges[r].font_size = STBTT_POINT_SIZE(TextMetrics::EmFor(static_cast<float>(pixelSize)));
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(kRanges[r].first);
        ranges[r].num_chars = kRanges[r].count;
        ranges[r].chardata_for_range = packed[r].data();
    }
    // The smallest square side that holds every glyph.
    int side = 128;
    std::vector<unsigned char> pixels;
    // Tries 128, 256 and so on up to 4096, packing from a blank image each time. A failure returns
    // before glyphs_ or the texture is touched.
    for (;; side *= 2) {
        if (side > kMaxAtlasSide) return false;
        pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, pixels.data(), side, side, 0, 1, nullptr)) return false;
        stbtt_PackSetOversampling(&context, oversample, 1);
        const int ok = stbtt_PackFontRanges(&context, fontData, 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (ok) break;
    }

    glyphs_.clear();
    for (std::size_t r = 0; r < std::size(kRanges); ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            // With the pen starting at zero, the quad comes out relative to it and x ends as the
            // advance. The library's y runs down, so a top edge at y0 = -12 becomes max.y = 12.
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), side, side, i, &x, &y, &q, 0);
            // The quad's top row (y0, t0) is the glyph's top, whatever way the texture runs.
            glyphs_.push_back({{q.x0, -q.y1}, {q.x1, -q.y0}, {q.s0, q.t1}, {q.s1, q.t0}, x});
        }

    pixelSize_ = pixelSize;

    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    // Back to GL's default, as this setting is shared by later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // White ink whose coverage is the alpha: the interface shader then draws text and
    // pictures alike. Set one channel at a time: GLES has no four-channel form.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    return true;
}

// For U+2013 the first range is passed over, making base 224, and the offset 3 from U+2010 gives
// index 227. A character outside the ranges gets '?', at index 31.
const FontGlyph& FontAtlas::Glyph(char32_t c) const {
    std::size_t base = 0;
    for (const Range& r : kRanges) {
        if (c >= r.first && c < r.first + static_cast<char32_t>(r.count)) return glyphs_[base + (c - r.first)];
        base += static_cast<std::size_t>(r.count);
    }
    return glyphs_['?' - kRanges[0].first];
}

}  // namespace cid
