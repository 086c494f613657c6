#pragma once
// Glyph pictures packed on shelves into RGBA textures as they are first drawn. A full
// page opens another, so what is drawn in a frame stays valid; Trim, between frames,
// starts again when too many pages piled up.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlApi.h"

#include "platform/backends/gl/TextFonts.h"
#include "platform/backends/text/GlyphBitmap.h"

namespace cid {

class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // What is kept under `key` (a quad with no texture for a glyph with no picture),
    // or nullptr when nothing is yet.
    const GlyphQuad* Find(std::uint64_t key) const;
    // Keeps a picture under `key`; one larger than a page is cut to it.
    const GlyphQuad& Put(std::uint64_t key, const GlyphBitmap& bitmap);
    // Keeps under `key` that the glyph has no picture.
    const GlyphQuad& PutBlank(std::uint64_t key) { return quads_.insert_or_assign(key, GlyphQuad{}).first->second; }
    void Trim();
    std::size_t pages() const { return pages_.size(); }

private:
    static constexpr std::size_t kKeptPages = 3;
    static constexpr int kPadding = 1;

    void OpenPage();

    std::vector<GLuint> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;  // where the newest page fills
    std::unordered_map<std::uint64_t, GlyphQuad> quads_;
};

}  // namespace cid
