/*
 * Computes how many pixels a canvas unit covers. The one-argument overload gives the base factor
 * from the screen and reference size; the other enlarges it by the interface scale as far as room
 * allows. World canvases and unusable sizes fall back to plain values.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Screen.h"

namespace cid {

void Canvas::DeclareFields(FieldSet<Canvas>& f) {
    f.Add("renderMode", &Canvas::renderMode)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("overrideSorting", &Canvas::overrideSorting)
        .Add("modal", &Canvas::modal)
        .Add("scaleMode", &Canvas::scaleMode)
        .Add("referenceResolution", &Canvas::referenceResolution)
        .Add("screenMatchMode", &Canvas::screenMatchMode)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("constantScaleFactor", &Canvas::constantScaleFactor);
}

float Canvas::ScaleFactorFor(const Screen& screen, float interfaceScale) const {
    if (!isScreenOverlay()) return 1;
    const float base = ScaleFactorFor(screen);
    // Written as a negation so that NaN also returns the base factor.
    if (!(interfaceScale > 1) || base <= 0 || screen.width <= 0 || screen.height <= 0) return base;
    const glm::vec2 canvasSize = glm::vec2(screen.width, screen.height) / base;
    // On a 1280x720 canvas, room is min(1.6, 1.5) = 1.5, so an interface scale of 2 gives 1.5.
    // Below the minimum size room is under 1, and the clamp keeps the base factor.
    const float room = std::min(canvasSize.x / kMinCanvasSize.x, canvasSize.y / kMinCanvasSize.y);
    return base * std::clamp(std::min(interfaceScale, room), 1.0f, 4.0f);
}

float Canvas::ScaleFactorFor(const Screen& screen) const {
    if (!isScreenOverlay()) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios of 2 and 0.5 have logs 1 and -1; a match of 0.5 gives 0, so the factor is 1, where a
    // plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

CID_REGISTER_COMPONENT(Canvas);

}  // namespace cid
