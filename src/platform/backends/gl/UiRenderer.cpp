/*
 * Draws the interface's layout list through one quad batch, in one pass for canvases laid over the
 * screen and one for those standing in the world. Each pass stores the state the drawing methods
 * read later (time, focus, high contrast), gives the batch its projection, and builds a Space per
 * item that maps the item's own units to the batch's. DrawItem settles the colour and hands over
 * to the method for the graphic's kind. Items are queued in list order, and within an item
 * whatever lies underneath is queued first.
 */
#include "platform/backends/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/gl/QuadBatch.h"
#include "platform/backends/gl/TextFonts.h"
#include "platform/backends/gl/TextureLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/HighContrast.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr float kWorldTextPixels = 32;  // atlas pixels per font unit when no camera can tell
// Panels and buttons, in canvas units: the largest automatic corner, and the shadow that
// lifts them off the scene (smaller under a pressed button, which sinks a little).
constexpr float kMaxAutoRadius = 18;
constexpr glm::vec2 kShadowOffset{0, -5};
constexpr float kShadowBlur = 12;
constexpr glm::vec2 kPressedShadowOffset{0, -1};
constexpr float kPressedShadowBlur = 4;
constexpr float kShadowAlpha = 0.3f;
constexpr float kPressedSquash = 0.04f;  // of the button's size, on each side
// A released button springs back: it swells past its size, then settles.
constexpr double kBounceSeconds = 0.3;
constexpr float kBounce = 0.05f;  // of the button's size, on each side, at the most
// What lies under a modal window.
constexpr glm::vec4 kModalShade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kOutlinePerPixel = 1.0f / 14;  // a text's rim, as a share of its line's height

// How a control shows on its own graphic: darker while pressed, faded when switched off.
glm::vec4 Tint(const GameObject& object) {
    // Being switched off is checked before being pressed, so a disabled button shows faded even if
    // it is still held.
    if (const auto* button = object.GetComponent<Button>()) {
        if (!button->IsInteractable()) return kDisabledTint;
        if (button->pressed()) return kPressedTint;
    }
    if (const auto* slider = object.GetComponent<Slider>(); slider && !slider->interactable) return kDisabledTint;
    if (const auto* field = object.GetComponent<InputField>(); field && !field->interactable) return kDisabledTint;
    return glm::vec4(1.0f);
}

// The text that shows what the focused input holds, which gets the cursor.
const Text* CaretText(const UiModule& ui) {
    const InputField* field = ui.focused();
    return field ? field->textComponent.get() : nullptr;
}

}  // namespace

void UiRenderer::DrawOverlay(const UiModule& ui, glm::vec2 screenSize, double time) {
    highContrast_ = ui.highContrast();
    focused_ = ui.keyboardFocus();
    screenSize_ = screenSize;
    time_ = time;
    // One batch unit is one screen pixel, with the origin at the lower left and y up.
    batch_.Begin(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f));
    const Text* caret = CaretText(ui);
    for (const UiDrawItem& item : ui.layout().drawList()) {
        if (!item.canvas->isScreenOverlay()) continue;
        // The shade is queued just before the item that carries the modal, so it darkens what came
        // earlier in the list and leaves the window itself bright.
        if (item.modal && item.modal->isActiveAndEnabled()) {
            batch_.SetTexture(0);
            Rect(Space{}, {0, 0}, screenSize, {0, 0}, {0, 0}, kModalShade);
        }
        Space space;
        space.scale = item.rect->localToCanvasScale();
        space.offset = item.rect->localToCanvasOffset();
        space.pixelsPerUnit = space.scale.y;
        // A compass hand or a turned label: where the element's own x axis points on screen.
        const glm::vec3 x = item.rect->transform().localRotation() * glm::vec3(1, 0, 0);
        // An element that is not turned skips this. So does one whose x axis points straight at
        // the viewer: its x and y are both 0 and normalising would divide by zero. A quarter turn
        // anticlockwise gives (0, 1).
        if (x.x != 1.0f && (x.x != 0 || x.y != 0)) space.turn = glm::normalize(glm::vec2(x.x, x.y));
        DrawItem(item, space, caret, time);
    }
    batch_.Flush();
}

void UiRenderer::DrawInWorld(const UiModule& ui, const Camera& camera, const glm::mat4& viewProjection, double time) {
    bool begun = false;
    time_ = time;
    highContrast_ = ui.highContrast();
    focused_ = ui.keyboardFocus();
    const Text* caret = CaretText(ui);
    for (const UiDrawItem& item : ui.layout().drawList()) {
        if (item.canvas->isScreenOverlay() || !camera.DrawsLayer(item.canvas->gameObject().layer())) continue;
        // The batch begins with the first item that passes the filter, so a camera that sees no
        // canvas starts and flushes nothing.
        if (!begun) {
            batch_.Begin(viewProjection);
            begun = true;
        }
        Space space;
        space.inWorld = true;
        space.model = item.rect->transform().localToWorldMatrix();
        // Text is baked at about the size one of its units takes on screen.
        const glm::vec3 a = camera.WorldToScreenPoint(space.Map({0, 0}));
        const glm::vec3 b = camera.WorldToScreenPoint(space.Map({0, 1}));
        // The distance on screen between two points one unit apart, used only if both have a
        // positive z. Otherwise, or when the distance is zero or not finite, the fixed
        // kWorldTextPixels stands in, so DrawText has a usable size.
        const float perUnit = a.z > 0 && b.z > 0 ? glm::length(glm::vec2(b - a)) : 0.0f;
        space.pixelsPerUnit = perUnit > 0 && std::isfinite(perUnit) ? perUnit : kWorldTextPixels;
        DrawItem(item, space, caret, time);
    }
    if (begun) batch_.Flush();
}

void UiRenderer::DrawItem(const UiDrawItem& item, const Space& space, const Text* caretText, double time) {
    const Graphic& g = *item.graphic;
    if (!g.isActiveAndEnabled() || g.gameObject().destroyed()) return;
    glm::vec4 color = g.color.rgba();
    // High contrast picks its colour before the tint is applied, so pressed and disabled controls
    // still look different in that mode.
    if (highContrast_) color = HighContrast::Adjust(g, color);
    color *= Tint(g.gameObject());
    // A fully transparent graphic is left out altogether, its focus ring included.
    if (color.a <= 0) return;
    const UiRect& r = item.rect->rect();
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
        // The cursor blinks once a second: shown for the first half, hidden for the second.
        const bool caret = text == caretText && std::fmod(time, 1.0) < 0.5;
        DrawText(*text, space, r.min, r.max, color, caret);
    } else if (const auto* image = dynamic_cast<const Image*>(&g)) {
        DrawImage(*image, space, r.min, r.max, color);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
        batch_.SetTexture(Picture(raw->texture));
        Rect(space, r.min, r.max, {0, 0}, {1, 1}, color);
    }
    if (focused_ && &g.gameObject() == focused_ && !space.inWorld) DrawFocusRing(space, r.min, r.max);
}

void UiRenderer::DrawFocusRing(const Space& space, glm::vec2 min, glm::vec2 max) {
    // Yellow inside black, so it shows on light and dark alike; a few pixels wide.
    const float unit = 1.0f / std::max(space.pixelsPerUnit, 1e-3f);
    // unit is the size of one screen pixel in the element's own units, so the ring keeps its width
    // at any canvas scale. The lower limit on pixelsPerUnit avoids a division by zero.
    batch_.SetTexture(0);
    // out is how far the ring's outer edge lies outside the element, and width runs inwards from
    // there, both in pixels.
    const auto ring = [&](float out, float width, const glm::vec4& color) {
        const glm::vec2 a = min - glm::vec2(out * unit), b = max + glm::vec2(out * unit);
        const float w = width * unit;
        Rect(space, a, {b.x, a.y + w}, {0, 0}, {0, 0}, color);
        Rect(space, {a.x, b.y - w}, b, {0, 0}, {0, 0}, color);
        Rect(space, a, {a.x + w, b.y}, {0, 0}, {0, 0}, color);
        Rect(space, {b.x - w, a.y}, b, {0, 0}, {0, 0}, color);
    };
    // Black covers 6 to 3 pixels outside the element, then yellow covers 4 to 0. Yellow has to
    // come second: it hides one pixel of the black and leaves a black rim 2 pixels wide.
    ring(6, 3, {0, 0, 0, 1});
    ring(4, 4, {1, 0.84f, 0, 1});
}

// Gives 0 where the library falls back to white. DrawImage relies on that to tell a plain image,
// which becomes a panel, from one with a picture.
GLuint UiRenderer::Picture(const std::string& name) {
    const GLuint texture = textures_.Find(name);
    return texture == textures_.white() ? 0 : texture;
}

void UiRenderer::Rect(const Space& space, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      const glm::vec4& color) {
    // Corners and texture coordinates run in the same order, anticlockwise from the lower left;
    // changing one list alone would twist the picture.
    const glm::vec3 corners[4] = {space.Map(min), space.Map({max.x, min.y}), space.Map(max), space.Map({min.x, max.y})};
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    batch_.Quad(corners, uvs, color);
}

void UiRenderer::DrawImage(const Image& image, const Space& space, glm::vec2 min, glm::vec2 max,
                           const glm::vec4& color) {
    const GLuint picture = Picture(image.sprite);
    // Only a simple image becomes a rounded panel. Other types without a picture go on below as
    // flat colour, so a plain progress bar can still be cut to its fill.
    if (picture == 0 && image.type == ImageType::Simple) {
        DrawPanel(image, space, min, max, color);
        return;
    }
    batch_.SetTexture(picture);
    if (image.type != ImageType::Filled) {
        Rect(space, min, max, {0, 0}, {1, 1}, color);
        return;
    }
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            // The texture is cut by the same share as the rectangle, so the picture is uncovered,
            // not squeezed: at 0.25 the left quarter shows at its normal scale.
            Rect(space, min, {min.x + (max.x - min.x) * fill, max.y}, {0, 0}, {fill, 1}, color);
            break;
        case FillMethod::Vertical:
            Rect(space, min, {max.x, min.y + (max.y - min.y) * fill}, {0, 0}, {1, fill}, color);
            break;
        case FillMethod::Radial360: DrawRadial(space, min, max, fill, color); break;
    }
}

void UiRenderer::DrawPanel(const Image& image, const Space& space, glm::vec2 min, glm::vec2 max,
                           const glm::vec4& color) {
    const glm::vec2 size = max - min;
    // The absolute value keeps a mirrored canvas, with a negative scale, from counting as small.
    const glm::vec2 onScreen = glm::abs(space.scale * size);
    // A backdrop that fills the screen keeps its corners square and casts nothing.
    const bool fillsScreen = !space.inWorld && onScreen.x >= screenSize_.x - 1 && onScreen.y >= screenSize_.y - 1;
    float radius = image.cornerRadius;
    // A quarter of the shorter side, up to the limit: a panel of 200 x 40 gets 10, one of 200 x
    // 100 would get 25 and is held to 18. It is taken from the size before any squash or swell.
    if (radius == Image::kAutoRadius) radius = fillsScreen ? 0 : std::min(kMaxAutoRadius, 0.25f * std::min(size.x, size.y));
    const auto* button = image.gameObject().GetComponent<Button>();
    const bool pressed = button && button->IsInteractable() && button->pressed();
    if (pressed) {
        const glm::vec2 squash = size * kPressedSquash;
        min += squash;
        max -= squash;
    } else if (const double since = button ? time_ - button->releasedAt() : kBounceSeconds;
               since >= 0 && since < kBounceSeconds) {
        // Without a button, since equals the whole bounce time, so this branch is passed over.
        // With one, time_ and releasedAt must come from the same clock.
        const auto t = static_cast<float>(since / kBounceSeconds);
        // A sine wave that dies away: a quarter of the way through, each side stands out by 3.75 %
        // of the size, at three quarters it is drawn in by 1.25 %, and at the end it is back in
        // place.
        const glm::vec2 swell = size * (kBounce * std::sin(2 * std::numbers::pi_v<float> * t) * (1 - t));
        min -= swell;
        max += swell;
    }
    // The plane's axes are one panel unit carried through the item's mapping, so turns, canvas
    // scale and world placement all reach the panel without its knowing of them.
    RoundedPanel::Plane plane;
    plane.origin = space.Map({0, 0});
    plane.xAxis = space.Map({1, 0}) - plane.origin;
    plane.yAxis = space.Map({0, 1}) - plane.origin;
    batch_.SetTexture(0);
    // Queued before the panel so that it lies beneath. It follows the squashed or swollen edges,
    // and its alpha is multiplied by the panel's, so a fading panel takes its shadow along.
    if ((image.shadow || button) && !fillsScreen) {
        const glm::vec2 offset = pressed ? kPressedShadowOffset : kShadowOffset;
        const float blur = pressed ? kPressedShadowBlur : kShadowBlur;
        panel_.Fill(plane, min + offset, max + offset, radius, blur, {0, 0, 0, kShadowAlpha * color.a});
    }
    // A pixel of feather smooths the edge.
    const float pixel = 1.0f / std::max(space.pixelsPerUnit, 1e-3f);
    // Square panels get no feather, so their edges stay exactly on the rectangle.
    panel_.Fill(plane, min, max, radius, radius > 0 ? pixel : 0.0f, color);
}

// A pie from the bottom of the rectangle, turning clockwise, cut by the rectangle's
// edges. The corners are points of the outline, so the pie never cuts across them.
void UiRenderer::DrawRadial(const Space& space, glm::vec2 min, glm::vec2 max, float fill, const glm::vec4& color) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    constexpr int kSteps = 64;
    const glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // The texture coordinates below divide by the rectangle's size, so an empty one must stop
    // here.
    if (half.x <= 0 || half.y <= 0) return;
    const float end = fill * kTau;
    std::vector<float>& angles = angles_;
    angles.clear();
    // Steps past the end are all held to it: with fill at 0.5, steps 32 to 64 are the same angle.
    // The loop that draws skips such repeats.
    for (int i = 0; i <= kSteps; ++i) angles.push_back(std::min(end, kTau * static_cast<float>(i) / kSteps));
    const float corner = std::atan2(half.x, half.y);  // from straight down to the lower-left corner
    for (float a : {corner, kTau * 0.5f - corner, kTau * 0.5f + corner, kTau - corner})
        if (a < end) angles.push_back(a);
    // The corners were added after the steps, and the triangles need neighbouring angles side by
    // side.
    std::sort(angles.begin(), angles.end());

    const auto outline = [&](float a) {
        const glm::vec2 d(-std::sin(a), -std::cos(a));
        // The ray ends at whichever edge it meets first. With half sizes 20 and 10, a ray at 45
        // degrees would meet the side after 28.3 and the bottom after 14.1, so it stops 10 left
        // and 10 below the centre. A ray along one axis never meets the edges parallel to it,
        // hence the infinity.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
        return center + d * std::min(tx, ty);
    };
    const auto vertex = [&](glm::vec2 p) {
        return QuadVertex{space.Map(p), (p - min) / (max - min), color};
    };
    const QuadVertex middle = vertex(center);
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] <= angles[i - 1]) continue;
        batch_.Triangle(middle, vertex(outline(angles[i - 1])), vertex(outline(angles[i])));
    }
}

void UiRenderer::DrawText(const Text& text, const Space& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                          bool caret) {
    // An empty text goes on when it has the cursor, so an empty input field still shows where
    // typing starts.
    if (text.fontSize <= 0 || (text.text.empty() && !caret)) return;
    const float fontSize = static_cast<float>(text.fontSize);
    // Glyphs are made at the size they take on screen and scaled back to canvas units: font size
    // 24 at 1.5 pixels per unit gives 36 pixels and a scale of 2/3. Past the limits the same scale
    // stretches or shrinks the glyphs to the wanted size.
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * space.pixelsPerUnit)), TextFonts::kMinPixels,
                                  TextFonts::kMaxPixels);
    // This reference holds only until the next call of Shape, and the placed glyphs point into it
    // by index, so no other text may be shaped before the drawing below is done.
    const std::vector<ShapedGlyph>& shaped = fonts_.Shape(text.font, text.text, pixels);
    const TextMetrics metrics = TextMetrics::For(static_cast<float>(pixels));
    const float scale = fontSize / static_cast<float>(pixels);
    PlaceText(shaped, metrics, scale, min, max, text.alignment, placement_);
    // An emoji keeps its own colours and takes only the text's fading.
    const glm::vec4 own(1.0f, 1.0f, 1.0f, color.a);
    const auto glyphs = [&](glm::vec2 shift, const glm::vec4* ink) {
        for (const PlacedGlyph& p : placement_.glyphs) {
            const GlyphQuad* g = fonts_.Picture(shaped[p.index], pixels);
            if (!g) continue;
            glm::vec2 pen = p.pen;
            // With a scale of 1.5 and no offset, a pen at 5 falls on pixel 7.5, is rounded to 8
            // and goes back as 5.33. The division back is why a zero scale is left out.
            if (!space.inWorld && space.scale.x != 0 && space.scale.y != 0) {
                // On whole pixels, so the glyphs stay as sharp as they were drawn.
                const glm::vec2 pixel = glm::round(space.scale * pen + space.offset);
                pen = (pixel - space.offset) / space.scale;
            }
            // Added after the rounding, so each copy of the rim keeps the same distance from its
            // letter.
            pen += shift;
            batch_.SetTexture(g->texture);
            Rect(space, pen + g->min * scale, pen + g->max * scale, g->uvMin, g->uvMax,
                 ink ? *ink : g->colour ? own : color);
        }
    };
    if (text.outline.a > 0) {
        // The letters again, under them, pushed a little every way round.
        const glm::vec4 rim = text.outline.rgba() * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
        // At least one pixel, so small text keeps a visible rim: a line of 7 pixels would
        // otherwise get half a pixel.
        const float reach = std::max(1.0f, static_cast<float>(pixels) * kOutlinePerPixel) * scale;
        // The diagonal steps use 0.7 so that they reach about as far as the straight ones.
        for (const glm::vec2 way : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1),
                                    glm::vec2(0.7f, 0.7f), glm::vec2(-0.7f, 0.7f), glm::vec2(0.7f, -0.7f),
                                    glm::vec2(-0.7f, -0.7f)})
            glyphs(way * reach, &rim);
    }
    glyphs({0, 0}, nullptr);
    if (caret) {
        batch_.SetTexture(0);
        const glm::vec2 at = placement_.caret;
        // The cursor is 6 % of the font size wide but never thinner than a screen pixel, so it
        // does not vanish in small text.
        const float width = std::max(1.0f / std::max(space.pixelsPerUnit, 1e-3f), fontSize * 0.06f);
        Rect(space, {at.x, at.y + metrics.descent * scale}, {at.x + width, at.y + metrics.ascent * scale}, {0, 0},
             {0, 0}, color);
    }
}

}  // namespace cid
