/*
 * Keeps the font file's bytes in memory and bakes an atlas the first time a pixel size is asked
 * for, reusing it afterwards.
 */
#include "platform/backends/gl/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace cid {

bool Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // info_ points into data_, so the bytes must stay put while the font is in use.
    loaded_ = !data_.empty() && stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    if (!loaded_) Log::Errorf("font {}: missing or not a TrueType font; texts will not show", file.string());
    return loaded_;
}

const FontAtlas* Font::AtlasFor(int pixelSize) {
    if (!loaded_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    auto& slot = atlases_[pixelSize];
    if (!slot) {
        slot = std::make_unique<FontAtlas>();
        if (!slot->Bake(data_.data(), pixelSize)) {
            Log::Errorf("font: the glyphs at {} pixels do not fit a texture", pixelSize);
            atlases_.erase(pixelSize);
            return nullptr;
        }
    }
    return slot.get();
}

// The 25th size drops them all, so pointers from AtlasFor end here.
void Font::Trim() {
    if (atlases_.size() > kKeptSizes) atlases_.clear();
}

}  // namespace cid
