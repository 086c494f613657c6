/*
 * Converts points between the world, the camera's rectangle and pixels, and builds the volume used
 * for culling. HalfExtents gives the size of the view and pixelRect the area drawn into; the
 * conversions and the frustum rest on these two and on the object's transform, so nothing is
 * cached and a changed field counts at the next call. Enabled cameras are kept in the world's
 * RenderRegistry, which is also where the main camera is looked for.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

constexpr float kMinDepth = 1e-6f;

// Keeps a divisor away from zero without changing its side.
float AwayFromZero(float v) { return std::fabs(v) < kMinDepth ? (v < 0 ? -kMinDepth : kMinDepth) : v; }

}  // namespace

CID_REGISTER_COMPONENT(Camera);

void Camera::DeclareFields(FieldSet<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView).Add("nearClipPlane", &Camera::nearClipPlane);
    f.Add("farClipPlane", &Camera::farClipPlane).Add("orthographic", &Camera::orthographic);
    f.Add("orthographicSize", &Camera::orthographicSize).Add("cullingMask", &Camera::cullingMask);
    f.Add("depth", &Camera::depth).Add("backgroundColor", &Camera::backgroundColor)
        .Add("clearFlags", &Camera::clearFlags).Add("rect", &Camera::rect);
    f.Add("targetTexture", &Camera::targetTexture).Add("still", &Camera::still);
}

Camera* Camera::main() {
    const World* world = World::Current();
    return world ? MainOf(*world) : nullptr;
}

// With several tagged cameras, the first in the registry's order wins.
Camera* Camera::MainOf(const World& world) {
    for (Camera* c : RenderRegistry::Of(world).cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::OnEnable() { RenderRegistry::Of(world()).Add(*this); }
void Camera::OnDisable() { RenderRegistry::Of(world()).Remove(*this); }

glm::vec4 Camera::pixelRect() const {
    // A named texture without a positive width and height is passed over, and the screen's size is
    // used.
    const bool toTexture = !targetTexture.empty() && targetTexture.width > 0 && targetTexture.height > 0;
    // The interface owns the screen size; without it the default screen stands.
    const UiModule* ui = world().module<UiModule>();
    const Screen screen = ui ? ui->screen() : Screen{};
    const float w = static_cast<float>(toTexture ? targetTexture.width : screen.width);
    const float h = static_cast<float>(toTexture ? targetTexture.height : screen.height);
    // A rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 target gives (960, 0, 960, 1080).
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
    const glm::vec4 px = pixelRect();
    // An area without width or height counts as square, which avoids dividing by zero.
    return px.w > 0 && px.z > 0 ? px.z / px.w : 1.0f;
}

bool Camera::DrawsLayer(int layer) const {
    // The range is checked first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. The default mask of -1 has every bit set.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask) >> layer & 1u);
}

glm::vec2 Camera::HalfExtents() const {
    // A field of view of 60 degrees gives tan(30), about 0.577: the view reaches that far up and
    // down at distance 1, and twice that at distance 2.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Frustum Camera::frustum() const {
    const Transform& t = transform();
    const glm::vec3 pos = t.position(), right = t.right(), up = t.up(), fwd = t.forward();
    const glm::vec2 half = HalfExtents();
    // `offset` is measured from the camera; subtracting dot(normal, pos) turns it into the
    // distance from the world's origin that Frustum::Plane expects.
    auto plane = [&](const glm::vec3& normal, float offset) {
        return Frustum::Plane{normal, offset - glm::dot(normal, pos), glm::abs(normal)};
    };
    // The order of the planes matters to others: CullGrid::GroundReach takes 0 and 1 as the sides,
    // 2 and 3 as bottom and top, 4 and 5 as near and far.
    Frustum f;
    // Side planes first: across a spread-out scene they reject the most boxes.
    if (orthographic) {
        f.planes[0] = plane(right, half.x);
        f.planes[1] = plane(-right, half.x);
        f.planes[2] = plane(up, half.y);
        f.planes[3] = plane(-up, half.y);
    } else {
        // Through the eye; inside is towards the view axis.
        f.planes[0] = plane(glm::normalize(right + fwd * half.x), 0);
        // A point on the right edge at depth d lies at right * (half.x * d) + fwd * d from the
        // eye; its dot product with this normal is zero, and points nearer the axis give more.
        f.planes[1] = plane(glm::normalize(-right + fwd * half.x), 0);
        f.planes[2] = plane(glm::normalize(up + fwd * half.y), 0);
        f.planes[3] = plane(glm::normalize(-up + fwd * half.y), 0);
    }
    f.planes[4] = plane(fwd, -nearClipPlane);
    f.planes[5] = plane(-fwd, farClipPlane);
    return f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    const glm::vec3 d = world - t.position();
    const glm::vec3 view(glm::dot(d, t.right()), glm::dot(d, t.up()), glm::dot(d, t.forward()));
    const glm::vec2 half = HalfExtents();
    // Perspective shrinks with depth, orthographic does not. A point level with the eye would
    // divide by zero; one behind it keeps its negative depth, so its x and y come out mirrored and
    // callers can tell by the returned z.
    const float scale = orthographic ? 1.0f : AwayFromZero(view.z);
    const glm::vec2 ndc = glm::vec2(view.x, view.y) / (half * scale);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

// Undoes WorldToViewportPoint. In perspective a depth of 0 gives the eye itself, whatever x and y
// are.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    const glm::vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    const glm::vec2 half = HalfExtents() * (orthographic ? 1.0f : viewport.z);
    return t.position() + t.right() * (ndc.x * half.x) + t.up() * (ndc.y * half.y) + t.forward() * viewport.z;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 px = pixelRect();
    return {px.x + v.x * px.z, px.y + v.y * px.w, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 px = pixelRect();
    // A rectangle without size has no position to scale, so its centre is taken.
    const float vx = px.z > 0 ? (screen.x - px.x) / px.z : 0.5f;
    const float vy = px.w > 0 ? (screen.y - px.y) / px.w : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    if (orthographic) {
        // Orthographic rays run side by side: each starts at its own point on the near plane and
        // they share one direction.
        const glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, transform().forward()};
    }
    const glm::vec3 eye = transform().position();
    // Any positive depth would give the same direction; at depth 0 the point would be the eye and
    // there would be no direction to normalize.
    return {eye, glm::normalize(ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - eye)};
}

}  // namespace cid
