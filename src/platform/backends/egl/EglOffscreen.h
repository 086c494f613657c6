#pragma once
// A GL context without any window or display server (Mesa's surfaceless platform),
// drawing into an offscreen picture: for screenshots and benchmarks on machines
// without a screen.

#include <memory>

#include "platform/backends/gl/RenderTargets.h"
#include "platform/backends/gl/SceneRenderer.h"

namespace cid {

class EglOffscreen {
public:
    // nullptr (logged) when no such context can be made.
    static std::unique_ptr<EglOffscreen> Create(int width, int height);
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    ScreenTarget target() const { return {picture_.framebuffer, picture_.width, picture_.height}; }
    // Waits for the drawing to be done, as a window's buffer swap would.
    void Finish() const;

private:
    EglOffscreen() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    RenderTarget picture_;
};

}  // namespace cid
