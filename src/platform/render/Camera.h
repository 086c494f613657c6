#pragma once
// A view into the world: perspective (vertical field of view) or orthographic (half
// height `orthographicSize`), looking along its object's +z with +y up. It draws the
// layers in `cullingMask`, to the screen or into `targetTexture`.
//
// Screen points are pixels with y up from the bottom-left of the screen (or of the
// target picture), and a depth: the distance along the camera's forward axis.
// Viewport points are the same in 0..1 across the camera's own rectangle.

#include <array>

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace cid {

class World;

// What a camera shows where nothing is: the sky (a gradient from `backgroundColor`
// that distance fades into, for perspective views on the screen) or the plain colour.
enum class CameraClearFlags { Skybox, SolidColor };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array names{"Skybox", "SolidColor"};
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    int cullingMask = -1;  // bit n: draws layer n
    float depth = 0;       // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    RenderTexture targetTexture;  // empty name: draws to the screen
    // Draws its picture once and keeps it (a portrait that does not change).
    bool still = false;

    // The enabled camera on an active object tagged "MainCamera" in the current world.
    static Camera* main();
    static Camera* MainOf(const World& world);

    // Width over height of what the camera draws into.
    float aspect() const;
    // x, y, width, height in pixels of the screen or target picture.
    glm::vec4 pixelRect() const;
    bool DrawsLayer(int layer) const;
    Frustum frustum() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the camera through a screen point (depth ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<Camera>& f);

private:
    // Half the view's width and height at distance 1 (perspective) or in world units.
    glm::vec2 HalfExtents() const;
};

}  // namespace cid
