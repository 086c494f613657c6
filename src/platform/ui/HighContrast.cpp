#include "platform/ui/HighContrast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

bool Plain(const Image& image) { return image.sprite.empty(); }

// A plain background's colour in high contrast; a picture's own.
glm::vec4 Background(const Image& image, const glm::vec4& color) {
    if (!Plain(image)) return color;
    if (image.gameObject().GetComponent<Button>()) return {HighContrast::kButton.r, HighContrast::kButton.g, HighContrast::kButton.b, color.a};
    const glm::vec4 solid = HighContrast::Luminance(color) >= 0.5f ? kWhite : kBlack;
    return {solid.r, solid.g, solid.b, color.a >= HighContrast::kSolid ? 1.0f : color.a};
}

}  // namespace

float HighContrast::Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

glm::vec4 HighContrast::Adjust(const Graphic& graphic, const glm::vec4& color) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) return Background(*image, color);
    if (!dynamic_cast<const Text*>(&graphic)) return color;
    // The text stands out from the nearest solid background under it.
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const auto* image = t->gameObject().GetComponent<Image>();
        if (!image || !image->enabled() || image->color.a < kSolid) continue;
        const glm::vec4 under = Background(*image, image->color.rgba());
        return Luminance(under) >= 0.5f ? kBlack : kWhite;
    }
    return kWhite;  // over the scene, which the game keeps darker than its white text
}

}  // namespace cid
