/*
 * Draws one frame in a fixed order: interface layout, shadows, the cameras' views, then the
 * overlay on top. The views may go to a multisampled framebuffer that is resolved into the target
 * before the overlay is drawn, so the overlay goes straight to the target. When timing was asked
 * for, the same path waits for the driver between parts and fills lastParts_.
 */
#include "platform/backends/gl/GlPresenter.h"

#include <chrono>
#include <utility>

#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/UiModule.h"

namespace cid {

// Construction follows the header's member order, not this list; fonts_ must stay declared before
// ui_, which is given what it points to.
GlPresenter::GlPresenter(const std::filesystem::path& contentDir)
    : textures_(targets_, contentDir / "pictures"),
      fonts_(MakeTextFonts()),
      particles_(batch_),
      ui_(batch_, textures_, *fonts_),
      scene_(meshes_, textures_, targets_, particles_, ui_) {}

std::unique_ptr<GlPresenter> GlPresenter::Create(const std::filesystem::path& contentDir) {
    std::unique_ptr<GlPresenter> presenter(new GlPresenter(contentDir));
    if (!presenter->Init()) return nullptr;
    return presenter;
}

std::string GlPresenter::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "an unknown renderer";
}

bool GlPresenter::Init() {
    // A missing font leaves texts out but the game playable, so it is not a failure.
    fonts_->Load();
    if (!batch_.Init() || !scene_.Init()) return false;
    smoothAffordable_ = MultisampleTarget::Affordable(RendererName());
    particles_.Init();
    return true;
}

void GlPresenter::OnPresent(World& world) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // The request is used up here, so one call times one frame. The glFinish after it keeps
    // earlier work out of the first measurement.
    const bool timed = std::exchange(timeParts_, false);
    if (timed) glFinish();
    const auto start = Clock::now();
    // Trimmed before this frame lays out or draws any text, so no glyph texture goes away halfway
    // through.
    fonts_->Trim();
    UiModule* ui = world.module<UiModule>();
    // Laid out again, so what the frame hooks changed since the input step shows now.
    if (ui) ui->Layout(world);
    const auto laidOut = Clock::now();
    scene_.DrawShadows(world);
    if (timed) glFinish();
    const auto shadowed = Clock::now();
    ScreenTarget views = target_;
    if (smoothAffordable_ && QualitySettings::AntiAliasingOn())
        if (const GLuint framebuffer = smooth_.Prepare(target_.width, target_.height)) views.framebuffer = framebuffer;
    if (timed) scene_.TimeNextPictures();
    scene_.Draw(world, ui, views);
    if (views.framebuffer != target_.framebuffer) smooth_.Resolve(target_.framebuffer);
    if (timed) glFinish();
    const auto drawn = Clock::now();
    if (ui) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
        glViewport(0, 0, target_.width, target_.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: half-transparent ink
        // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ui_.DrawOverlay(*ui, {static_cast<float>(target_.width), static_cast<float>(target_.height)},
                        world.time().unscaledTime);
        glDisable(GL_BLEND);
    }
    if (timed) glFinish();
    const auto end = Clock::now();
    lastDrawSeconds_ = seconds(end - start);
    if (timed) {
        const double pictures = scene_.lastPicturesSeconds();
        // The pictures are drawn inside scene_.Draw, so their time is taken out of that span: 5 ms
        // with 2 ms of pictures leaves 3 for the scene. The interface adds up two spans, the
        // layout before the shadows and the overlay at the end.
        lastParts_ = {seconds(shadowed - laidOut), pictures, seconds(drawn - shadowed) - pictures,
                      seconds(laidOut - start) + seconds(end - drawn)};
    }
}

}  // namespace cid
