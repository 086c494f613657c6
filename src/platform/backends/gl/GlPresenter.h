#pragma once
// The drawing step of the frame on the desktop: added to a world after the render
// module (which works out visibility first), it draws the cameras' views and then
// the screen overlay interface into the current GL context's screen target. The
// views are drawn with smoothed edges at the quality levels that ask for it, where
// the renderer can afford it.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/gl/TextFonts.h"
#include "platform/backends/gl/MeshCache.h"
#include "platform/backends/gl/MultisampleTarget.h"
#include "platform/backends/gl/ParticleRenderer.h"
#include "platform/backends/gl/QuadBatch.h"
#include "platform/backends/gl/RenderTargets.h"
#include "platform/backends/gl/SceneRenderer.h"
#include "platform/backends/gl/TextureLibrary.h"
#include "platform/backends/gl/UiRenderer.h"
#include "platform/core/WorldModule.h"

namespace cid {

class GlPresenter : public WorldModule {
public:
    // Needs a current context; nullptr (logged) when the shaders do not build.
    static std::unique_ptr<GlPresenter> Create(const std::filesystem::path& contentDir);

    // The driver's name for the renderer of the current context.
    static std::string RendererName();

    void SetTarget(const ScreenTarget& target) { target_ = target; }
    const ScreenTarget& target() const { return target_; }
    void OnPresent(World& world) override;
    // Seconds the last OnPresent took to hand its commands to the driver.
    double lastDrawSeconds() const { return lastDrawSeconds_; }

    // Where a frame's drawing goes, in seconds, the driver having finished each part
    // before the next began: the cameras' pictures (the minimap), the screen's
    // cameras, and the interface (its layout and the overlay); the shadow pass first.
    struct DrawParts {
        double shadows = 0, pictures = 0, scene = 0, interface = 0;
    };
    // The next OnPresent waits for the driver between its parts and measures them.
    void TimeNextParts() { timeParts_ = true; }
    const DrawParts& lastParts() const { return lastParts_; }
    const ShadowMap::Counts& shadowDraws() const { return scene_.shadowMap().counts(); }

private:
    explicit GlPresenter(const std::filesystem::path& contentDir);
    bool Init();

    MeshCache meshes_;
    RenderTargets targets_;
    TextureLibrary textures_;
    std::unique_ptr<TextFonts> fonts_;
    QuadBatch batch_;
    ParticleRenderer particles_;
    UiRenderer ui_;
    SceneRenderer scene_;
    MultisampleTarget smooth_;
    bool smoothAffordable_ = false;
    ScreenTarget target_;
    double lastDrawSeconds_ = 0;
    bool timeParts_ = false;
    DrawParts lastParts_;
};

}  // namespace cid
