/*
 * Loads a font file into memory and gives it to two libraries: HarfBuzz turns text into positioned
 * glyph numbers, and FreeType turns those numbers into pixels. Open builds both over the same
 * bytes, Shape works in font units and scales to the em asked for, and Render draws one glyph at
 * that same em. Colour strikes are shrunk by Reduce, while outlines are rasterised at the size
 * itself. Shape and Render reuse one buffer and one glyph slot per face, so calls on a face must
 * not overlap.
 */
#include "platform/backends/text/FontFace.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <fmt/format.h>

namespace cid {
namespace {

// FreeType's library, shared by every face and kept for the process.
FT_Library Library() {
    // Initialised once, at the first call; a failure stays as nullptr, which Open tests before
    // using it.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// The box-filtered reduction of a premultiplied BGRA picture to `w` x `h` straight
// RGBA: each target pixel averages the source pixels it covers.
void Reduce(const FT_Bitmap& src, int w, int h, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    // Source pixels per target pixel: 136 columns reduced to 32 give 4.25, so target column 0
    // averages source columns 0 to 3 and column 1 averages 4 to 7.
    const double sx = static_cast<double>(src.width) / w, sy = static_cast<double>(src.rows) / h;
    for (int y = 0; y < h; ++y) {
        // At least one source row is taken, so enlarging repeats rows instead of averaging none: 2
        // rows drawn as 4 read rows 0, 0, 1, 1.
        const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < std::min(y1, static_cast<int>(src.rows)); ++yy) {
                const unsigned char* row = src.buffer + static_cast<std::ptrdiff_t>(yy) * src.pitch;
                for (int xx = x0; xx < std::min(x1, static_cast<int>(src.width)); ++xx, ++n)
                    for (int c = 0; c < 4; ++c) sum[c] += row[xx * 4 + c];
            }
            // A fully clear area keeps the zeros from assign and avoids dividing by a zero alpha
            // below.
            if (n == 0 || sum[3] <= 0) continue;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
            // Dividing averaged premultiplied colour by averaged alpha weights colours by their
            // coverage: an opaque red pixel beside a clear one averages 127.5 in both red and
            // alpha, which gives red 255 at alpha 128 and no dark fringe.
            const double a = sum[3] / n;
            // Premultiplied blue, green, red back to straight red, green, blue.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::clamp(sum[2 - c] / n * 255.0 / a, 0.0, 255.0));
            out[3] = static_cast<std::uint8_t>(std::lround(a));
        }
    }
}

}  // namespace

// The FreeType face and the HarfBuzz blob read `data` in place, so its bytes must not move or be
// freed while either lives. The destructor's body runs before the members are destroyed, which
// keeps that order.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_language_t language = nullptr;
    float unitsPerEm = 1;
    float strikePixels = 0;  // a colour font's picture size, pixels to the em
    bool colour = false;

    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    std::ifstream in(file, std::ios::binary);
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (impl->data.empty()) {
        error = fmt::format("font {}: cannot be read", file.string());
        return nullptr;
    }
    if (!Library() || FT_New_Memory_Face(Library(), impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0,
                                         &impl->face) != 0) {
        impl->face = nullptr;
        error = fmt::format("font {}: not a font FreeType can read", file.string());
        return nullptr;
    }
    FT_Face face = impl->face;
    // A font with fixed colour pictures and no outlines uses its first strike. A scalable font
    // takes the outline path even if it has colour, since `colour` then stays false.
    if (FT_HAS_COLOR(face) && !FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
        impl->colour = true;
        FT_Select_Size(face, 0);
        // x_ppem is in 26.6 fixed point, 64 units to the pixel: 6976 means 109 pixels.
        impl->strikePixels = static_cast<float>(face->available_sizes[0].x_ppem) / 64.0f;
    } else if (!FT_IS_SCALABLE(face)) {
        error = fmt::format("font {}: neither outlines nor colour pictures", file.string());
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(impl->data.data()),
                                     static_cast<unsigned>(impl->data.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                     nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // HarfBuzz counts references: the face holds the blob and the font holds the face, so each
    // local reference is dropped once it is handed on.
    hb_blob_destroy(blob);
    // At least 1, because Shape divides by it.
    impl->unitsPerEm = static_cast<float>(std::max(1u, hb_face_get_upem(hbFace)));
    // Shaped in the font's own units, so one shaping serves every size.
    impl->font = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    impl->buffer = hb_buffer_create();
    impl->language = hb_language_from_string("pt-BR", -1);
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

bool FontFace::Covers(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

bool FontFace::colour() const { return impl_->colour; }

void FontFace::Shape(std::string_view text, std::size_t begin, std::size_t end, float em, std::uint8_t face,
                     std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buffer = impl_->buffer;
    // Clearing also resets direction and language, so both are set again for each run; the guess
    // further down then has just the script left to fill in.
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the range to shape, which lets letters at the range's edges
    // see their neighbours and makes clusters count from the text's start.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, impl_->language);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(impl_->font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // From font units to pixels: at em 20 with 1000 units to the em, an advance of 500 becomes 10
    // pixels.
    const float scale = em / impl_->unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        // After hb_shape this field holds a glyph index, no longer a code point; it is what Render
        // expects.
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.face = face;
        g.space = info[i].cluster < text.size() && text[info[i].cluster] == ' ';
        g.advance = static_cast<float>(pos[i].x_advance) * scale;
        g.offset = {static_cast<float>(pos[i].x_offset) * scale, static_cast<float>(pos[i].y_offset) * scale};
        out.push_back(g);
    }
}

// The bitmap FreeType returns belongs to the face's glyph slot and is replaced by the next load,
// so its pixels are copied into `out`. On false, `out` may already have its colour flag changed
// and should not be drawn.
bool FontFace::Render(std::uint32_t glyph, float em, GlyphBitmap& out) {
    FT_Face face = impl_->face;
    out.colour = impl_->colour;
    if (impl_->colour) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return false;
        const FT_Bitmap& b = face->glyph->bitmap;
        if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0) return false;
        // With a strike of 109 pixels and em 32, a picture 136 wide becomes 40 wide. Its bearings
        // shrink by the same factor, so it keeps its place beside the pen.
        const float s = em / impl_->strikePixels;
        out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(b.width) * s)));
        out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(b.rows) * s)));
        out.left = static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_left) * s));
        out.top = static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_top) * s));
        Reduce(b, out.width, out.height, out.rgba);
        return true;
    }
    // The size is in 64ths of a point, and at 72 dpi a point is a pixel: em 16.5 is passed as
    // 1056.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0f)), 72, 72) != 0) return false;
    // Light hinting sharpens the rows only, so letters keep the widths they were shaped with.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return false;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = row[x];
        }
    }
    return true;
}

}  // namespace cid
