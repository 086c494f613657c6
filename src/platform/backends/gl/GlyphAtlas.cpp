/*
 * Stores glyph bitmaps in RGBA texture pages, filling each page in shelves from left to right, and
 * remembers every glyph's quad by key. A caller tries Find first and calls Put when it gives
 * nullptr. Only the last page takes new glyphs; quads on older pages keep naming their own
 * texture.
 */
#include "platform/backends/gl/GlyphAtlas.h"

#include <algorithm>

namespace cid {

GlyphAtlas::~GlyphAtlas() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

const GlyphQuad* GlyphAtlas::Find(std::uint64_t key) const {
    const auto it = quads_.find(key);
    return it == quads_.end() ? nullptr : &it->second;
}

void GlyphAtlas::OpenPage() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Cleared, so the filter's reach past a glyph's edge finds nothing.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSide) * kPageSide * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(texture);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const GlyphQuad& GlyphAtlas::Put(std::uint64_t key, const GlyphBitmap& bitmap) {
    // The clamp guarantees that any glyph fits an empty page, so opening one page below is enough.
    const int limit = kPageSide - 2 * kPadding;
    const int w = std::min(bitmap.width, limit), h = std::min(bitmap.height, limit);
    if (pages_.empty()) OpenPage();
    // A full row starts a new shelf below the tallest glyph of the old one, padding included.
    if (shelfX_ + w + kPadding > kPageSide) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kPageSide) OpenPage();
    const int x = shelfX_ + kPadding, y = shelfY_ + kPadding;
    glBindTexture(GL_TEXTURE_2D, pages_.back());
    // The source rows are bitmap.width pixels long even when w was cut, so GL must be told the
    // stride. It is reset to 0 for later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);

    // Rows go from the picture's top down, texture rows upwards from y: the quad's top
    // edge takes the first row.
    const float side = static_cast<float>(kPageSide);
    GlyphQuad q;
    // top is measured up from the baseline: top 10 with height 12 spans y from -2 to 10.
    q.min = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top - bitmap.height)};
    q.max = {static_cast<float>(bitmap.left + bitmap.width), static_cast<float>(bitmap.top)};
    q.uvMin = {static_cast<float>(x) / side, static_cast<float>(y + h) / side};
    q.uvMax = {static_cast<float>(x + w) / side, static_cast<float>(y) / side};
    q.texture = pages_.back();
    q.colour = bitmap.colour;
    return quads_.insert_or_assign(key, q).first->second;
}

// Drops all pages and quads together, since a quad must not outlive its texture; pointers from
// Find and Put end here. The shelf position needs no reset, as the next Put finds no page and
// OpenPage zeroes it.
void GlyphAtlas::Trim() {
    if (pages_.size() <= kKeptPages) return;
    glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    pages_.clear();
    quads_.clear();
}

}  // namespace cid
