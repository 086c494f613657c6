/*
 * Rescales a screen overlay panel in LateUpdate so that it fits the screen. It divides the
 * laid-out size by the present scale to get the unscaled size, so shrinking once does not feed
 * into the next result.
 */
#include "platform/ui/ShrinkToFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace cid {

CID_REGISTER_COMPONENT(ShrinkToFit);

void ShrinkToFit::LateUpdate() {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const UiModule* ui = world().module<UiModule>();
    if (!rect || !ui || !rect->canvas() || !rect->canvas()->isScreenOverlay()) return;
    const glm::vec3 scale = transform().localScale();
    // A zero scale would divide by zero below.
    if (scale.x <= 0 || scale.y <= 0) return;
    // The panel's size on screen at its own scale, from its size at the present one.
    const glm::vec2 drawn = rect->canvasRect().max - rect->canvasRect().min;
    const glm::vec2 natural = drawn / glm::vec2(scale.x, scale.y);
    if (natural.x <= 0 || natural.y <= 0) return;
    const glm::vec2 screen(static_cast<float>(ui->screen().width), static_cast<float>(ui->screen().height));
    // The tighter side decides, and 1 stops enlargement: a natural width of 1920 on a 1280 screen
    // allows 0.96 * 1280 / 1920 = 0.64.
    const float fit = std::min({1.0f, kMargin * screen.x / natural.x, kMargin * screen.y / natural.y});
    // The tolerance avoids rewriting the scale over rounding differences.
    if (std::abs(fit - scale.x) > 1e-4f || std::abs(fit - scale.y) > 1e-4f) transform().SetLocalScale({fit, fit, scale.z});
}

}  // namespace cid
