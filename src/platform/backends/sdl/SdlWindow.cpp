/*
 * Opens an SDL window with an OpenGL context and owns both until destruction. Open builds the
 * object step by step and hands it over only when each required step has worked; the size and
 * fullscreen calls then ask SDL afresh instead of keeping copies.
 */
#include "platform/backends/sdl/SdlWindow.h"

#include "platform/log/Log.h"

namespace cid {

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("no window: {}", SDL_GetError());
        return nullptr;
    }
    // From here on an early return runs the destructor, which frees what exists so far and
    // balances SDL_InitSubSystem.
    std::unique_ptr<SdlWindow> out(new SdlWindow);
    // SDL reads these attributes while creating the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    out->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!out->window_) {
        Log::Errorf("no window: {}", SDL_GetError());
        return nullptr;
    }
    out->context_ = SDL_GL_CreateContext(out->window_);
    if (!out->context_) {
        Log::Errorf("no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    // Adaptive vsync where there is one, so a late frame tears instead of waiting a whole refresh.
    if (vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!vsync) SDL_GL_SetSwapInterval(0);
    return out;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window; either is null if Open stopped early.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlWindow::ToggleFullscreen() {
    // Asking SDL for the current state avoids a flag of our own that could drift from it.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace cid
