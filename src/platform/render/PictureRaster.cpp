/*
 * Rasterises a picture on a canvas of premultiplied floats, then turns that into straight-alpha
 * bytes. Shapes are drawn from a signed distance to their edge, which gives both the fill's and
 * the stroke's coverage of a pixel; emoji are painted by the caller into an image that is sampled
 * back through the layer's rotation. Layers blend in list order on the one canvas, so a later
 * layer covers an earlier one.
 */
#include "platform/render/PictureRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace cid {
namespace {

// Premultiplied colour, for laying one layer over another.
using Canvas = std::vector<glm::vec4>;

struct Box {
    int x0, y0, x1, y1;  // pixels, x1 and y1 past the end
};

// Cuts the bounds to the canvas, so the drawing loops index it without a test of their own. Bounds
// wholly off one side give an empty box: past the right edge, x0 and x1 both become `width`.
Box Clip(glm::vec2 min, glm::vec2 max, int width, int height) {
    return {std::clamp(static_cast<int>(std::floor(min.x)), 0, width),
            std::clamp(static_cast<int>(std::floor(min.y)), 0, height),
            std::clamp(static_cast<int>(std::ceil(max.x)) + 1, 0, width),
            std::clamp(static_cast<int>(std::ceil(max.y)) + 1, 0, height)};
}

// With y down, positive degrees turn clockwise on screen: (1, 0) by 90 becomes (0, 1), which
// points down.
glm::vec2 Turn(glm::vec2 p, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Holds for premultiplied colours on both sides. Half-opaque over half-opaque gives an alpha of
// 0.5 + 0.5 * 0.5 = 0.75.
void Over(glm::vec4& under, const glm::vec4& over) { under = over + under * (1 - over.a); }

glm::vec4 Premultiplied(const Color& c, float coverage) {
    const float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

// Signed distance from a layer's edge, negative inside.
float Distance(const PictureLayer& layer, glm::vec2 p) {
    switch (layer.shape) {
        case PictureShape::Circle: return glm::length(p - layer.center) - layer.radius;
        case PictureShape::Rect: {
            // Turns the point back instead of the rectangle forward, then folds it into one
            // quadrant, since the four corners are alike. For a 20 by 10 Rect with radius 2, a
            // point 12 right of the center gives q = (4, -3) and a distance of 4 - 2 = 2.
            const glm::vec2 q = glm::abs(Turn(p - layer.center, -layer.rotation)) - (layer.size * 0.5f - layer.radius);
            return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - layer.radius;
        }
        case PictureShape::Polygon: {
            float nearest = std::numeric_limits<float>::max();
            bool inside = false;
            const std::vector<glm::vec2>& v = layer.points;
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                const glm::vec2 e = v[i] - v[j], w = p - v[j];
                // The floor under the divisor makes an edge between two equal points count as that
                // point instead of dividing 0 by 0.
                const float along = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
                nearest = std::min(nearest, glm::length(w - e * along));
                // Even-odd rule: each edge crossed to the right of the point flips `inside`, so
                // the points may run either way round. The first test fails for a level edge,
                // which keeps e.y from being 0 in the division.
                if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[j].x + (p.y - v[j].y) * e.x / e.y) inside = !inside;
            }
            return inside ? -nearest : nearest;
        }
        case PictureShape::Emoji: break;
    }
    return std::numeric_limits<float>::max();
}

void DrawShape(const PictureLayer& layer, int width, int height, Canvas& canvas) {
    glm::vec2 min, max;
    if (layer.shape == PictureShape::Polygon) {
        // Needs at least one point; PictureReader refuses a Polygon with fewer than 3.
        min = max = layer.points[0];
        for (const glm::vec2 p : layer.points) {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    } else {
        // Half the diagonal reaches a Rect's corners at whatever angle it is turned.
        const float reach = layer.shape == PictureShape::Circle ? layer.radius : 0.5f * glm::length(layer.size);
        min = layer.center - reach;
        max = layer.center + reach;
    }
    const bool strokes = layer.stroke.a > 0 && layer.strokeWidth > 0;
    const float half = strokes ? layer.strokeWidth * 0.5f : 0.0f;
    const Box box = Clip(min - half - 1.0f, max + half + 1.0f, width, height);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const float d = Distance(layer, {x + 0.5f, y + 0.5f});
            glm::vec4& pixel = canvas[static_cast<std::size_t>(y * width + x)];
            // Coverage falls from 1 to 0 across the pixel around the edge: 1 at half a pixel
            // inside, 0.5 on the edge, 0 at half a pixel outside.
            if (layer.fill.a > 0) Over(pixel, Premultiplied(layer.fill, std::clamp(0.5f - d, 0.0f, 1.0f)));
            // Laid after the fill, so the stroke's inner half covers it. A stroke 2 wide is full
            // up to 0.5 from the edge and gone at 1.5, which the extra pixel in the box leaves
            // room for.
            if (strokes) Over(pixel, Premultiplied(layer.stroke, std::clamp(0.5f + half - std::abs(d), 0.0f, 1.0f)));
        }
}

glm::vec4 Sample(const PictureImage& image, glm::vec2 at) {
    // Bilinear, premultiplied, transparent outside.
    const glm::vec2 p = at - 0.5f;
    // Floors before the cast, which alone would cut -0.5 to 0 and make the blend weights negative
    // at the image's left and top borders.
    const glm::ivec2 base(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    const glm::vec2 f = p - glm::vec2(base);
    const auto texel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return glm::vec4(0.0f);
        const std::uint8_t* c = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
        const float a = static_cast<float>(c[3]) / 255;
        return glm::vec4(glm::vec3(c[0], c[1], c[2]) / 255.0f * a, a);
    };
    return glm::mix(glm::mix(texel(base.x, base.y), texel(base.x + 1, base.y), f.x),
                    glm::mix(texel(base.x, base.y + 1), texel(base.x + 1, base.y + 1), f.x), f.y);
}

void DrawEmoji(const PictureLayer& layer, int width, int height, const EmojiPaint& paint, PictureImage& glyph,
               Canvas& canvas) {
    const float side = layer.size.x;
    if (!paint || !paint(layer.text, static_cast<int>(std::lround(side)), glyph) || glyph.width <= 0 ||
        glyph.height <= 0)
        return;
    // Fitted into the square, kept in proportion, and turned about its middle.
    const float scale = side / static_cast<float>(std::max(glyph.width, glyph.height));
    const glm::vec2 middle = glm::vec2(glyph.width, glyph.height) * 0.5f;
    // A square's corners lie about 0.71 of its side from its middle, so 0.75 covers the emoji at
    // any rotation.
    const float reach = side * 0.75f;
    const Box box = Clip(layer.center - reach, layer.center + reach, width, height);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Goes from the canvas pixel back to the glyph, so a turned or enlarged emoji leaves
            // no holes.
            const glm::vec2 from = Turn(glm::vec2(x + 0.5f, y + 0.5f) - layer.center, -layer.rotation) / scale + middle;
            Over(canvas[static_cast<std::size_t>(y * width + x)], Sample(glyph, from));
        }
}

}  // namespace

PictureImage PictureRaster::Draw(const Picture& picture, const EmojiPaint& emoji) {
    const int w = picture.width, h = picture.height;
    Canvas canvas(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), glm::vec4(0.0f));
    // Shared by the emoji layers, so a later paint call can find the previous emoji's image in it.
    PictureImage glyph;
    for (const PictureLayer& layer : picture.layers) {
        if (layer.shape == PictureShape::Emoji)
            DrawEmoji(layer, w, h, emoji, glyph, canvas);
        else
            DrawShape(layer, w, h, canvas);
    }
    PictureImage out;
    out.width = w;
    out.height = h;
    out.rgba.resize(canvas.size() * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * w + x);
            glm::vec4 c = canvas[i];
            if (c.a <= 0) {
                // A clear pixel takes the colour of the drawn ones beside it, so that a
                // smoothly scaled picture keeps no dark rim.
                glm::vec4 sum(0.0f);
                // Reads the canvas, not `out`, so colour spreads by one pixel and no further.
                for (const glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    const int nx = x + d.x, ny = y + d.y;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h) sum += canvas[static_cast<std::size_t>(ny * w + nx)];
                }
                // The sums are premultiplied, so a fainter neighbour counts for less; alpha stays
                // 0 and the pixel remains clear.
                c = sum.a > 0 ? glm::vec4(glm::vec3(sum) / sum.a, 0.0f) : glm::vec4(0.0f);
            } else {
                // Undoes the premultiplying: (0.5, 0, 0, 0.5) is stored as 255, 0, 0, 128.
                c = glm::vec4(glm::vec3(c) / c.a, c.a);
            }
            for (int k = 0; k < 4; ++k)
                out.rgba[i * 4 + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
    return out;
}

}  // namespace cid
