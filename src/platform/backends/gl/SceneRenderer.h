#pragma once
// Draws what the world's cameras see: first the sun's shadow map, fitted around where
// the player's camera looks, then pictures that cameras draw into (so the interface
// can show them this frame), then the screen's cameras, each group in increasing
// depth. Per camera: its background, the opaque meshes it sees (view volume and
// culling mask), a perspective view's sky, the see-through meshes far to near,
// particle billboards, then the canvases placed in the world. Perspective views on
// the screen fade into their sky's horizon with distance.
//
// A camera's picture is drawn every other frame, the pictures taking turns, and kept in
// between: the minimap changes little from one frame to the next, and on a software
// renderer its pass is a fifth of a frame. A still camera's picture is drawn once.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/backends/gl/GlProgram.h"
#include "platform/backends/gl/ShadowMap.h"
#include "platform/backends/gl/SkyGradient.h"
#include "platform/render/Lighting.h"

namespace cid {

struct Bounds;
class Camera;
struct Frustum;
class Light;
class MeshCache;
class MeshRenderer;
class ParticleRenderer;
class ParticleSystem;
class RenderTargets;
class TextureLibrary;
class UiModule;
class UiRenderer;
class World;

// Where the screen's cameras draw: the window, or an offscreen picture.
struct ScreenTarget {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
};

class SceneRenderer {
public:
    static constexpr int kMaxLights = 8;
    static constexpr int kMaxLamps = 4;  // point lights lit per pixel
    static_assert(kMaxLamps <= 8, "a mesh's lamps are the bits of a byte");

    SceneRenderer(MeshCache& meshes, TextureLibrary& textures, RenderTargets& targets, ParticleRenderer& particles,
                  UiRenderer& ui)
        : meshes_(meshes), textures_(textures), targets_(targets), particles_(particles), ui_(ui), shadows_(meshes) {}

    bool Init();
    // The frame's first pass: chooses the cameras, the sun and the lights around, and
    // brings the shadow map up to date.
    void DrawShadows(World& world);
    // The cameras' views, after DrawShadows.
    void Draw(World& world, const UiModule* ui, const ScreenTarget& screen);
    // For the frame benchmark: the next Draw waits for the driver before and after the
    // cameras' pictures, and records how long they took.
    void TimeNextPictures() { timePictures_ = true; }
    double lastPicturesSeconds() const { return picturesSeconds_; }
    const ShadowMap& shadowMap() const { return shadows_; }

    // Camera space: x right, y up, z forward along the camera's view.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera);

private:
    struct MeshDraw {
        const MeshRenderer* renderer;
        GLuint texture;  // TextureLibrary::white() for a plain colour
        float distance;  // from the camera along its view
        float top;       // the height of its box's top
        bool flat;       // lying flat under the rest (LightShadowFit::IsFlat)
        bool shadowed;   // the shadow map reaches over it
        std::uint8_t lamps;  // a bit for each of the view's lamps whose light reaches it
    };
    // A build of the mesh shader and where its uniforms are.
    struct Variant {
        GlProgram program;
        struct {
            GLint model, normal, view, projection, curve, curveOrigin, curveAxis, color, skyAmbient, groundAmbient,
                sunDirection, sunColor, lightCount, lightPosition, lightColor, lightSpot, shadowMatrix, fog, fogColor,
                lampCount, lampPosition, lampColor;
        } at{};
        int lampsSet = -1;  // the lamps handed over last, as MeshDraw::lamps; -1 for none yet
        bool Build(const char* name, std::string_view defines);
    };
    void DrawCamera(World& world, const UiModule* ui, const Camera& camera, const ScreenTarget& screen,
                    std::size_t picture);
    // The lights a camera's view uses besides the shadowing sun: the other suns, then
    // the lamps nearest to it, the nearest few of them lit per pixel.
    void ChooseLights(World& world, const glm::vec3& eye, const Frustum& view);
    void SetLights(Variant& v) const;
    // Which of the view's lamps light some of a box: the others add nothing to it.
    std::uint8_t LampsReaching(const Bounds& box) const;
    void SetLamps(Variant& v, std::uint8_t lamps) const;
    void DrawMesh(const MeshDraw& draw);
    // The screen camera the player looks through: the perspective one drawn last.
    const Camera* FocusCamera() const;

    MeshCache& meshes_;
    TextureLibrary& textures_;
    RenderTargets& targets_;
    ParticleRenderer& particles_;
    UiRenderer& ui_;
    // By [textured][shadowed][lamps lit per pixel]. A mesh takes the shadowed build only
    // where the map reaches it, and the lamps' only where one of them does: on a software
    // renderer every pixel pays for a lookup or a lamp even when its result is nothing.
    Variant variants_[2][2][2];
    Variant* current_ = nullptr;
    ShadowMap shadows_;
    SkyGradient sky_;
    Lighting lighting_;
    bool shadowed_ = false;  // this frame's map holds the sun's shadows
    LightShadowFit fit_;
    static constexpr std::uint64_t kPictureEvery = 2;  // frames between redraws of a picture

    std::vector<const Camera*> cameras_;
    std::uint64_t frame_ = 0;
    bool timePictures_ = false;
    double picturesSeconds_ = 0;
    std::vector<MeshDraw> opaque_, blended_;
    std::vector<const ParticleSystem*> effects_;
    struct LightChoice {
        const Light* light;
        float priority;  // suns first, then the nearest lamps
    };
    std::vector<LightChoice> lightChoices_;
    int lightCount_ = 0, lampCount_ = 0;
    glm::vec4 lightPosition_[kMaxLights], lightColor_[kMaxLights], lightSpot_[kMaxLights];
    glm::vec4 lampPosition_[kMaxLamps];
    glm::vec3 lampColor_[kMaxLamps];
};

}  // namespace cid
