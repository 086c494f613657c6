#pragma once
// The game's window: resizable, with an OpenGL 3.3 core context, vsync when asked,
// and a switch between a window and the whole screen.

#include <memory>

#include <SDL.h>
#include <glm/glm.hpp>

namespace cid {

class SdlWindow {
public:
    // nullptr (logged) when there is no display or no such context.
    static std::unique_ptr<SdlWindow> Open(const char* title, int width, int height, bool vsync);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Pixels of the picture, which a high-density screen makes larger than the
    // window's size in points.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool minimized() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED; }
    void ToggleFullscreen();
    void Swap() { SDL_GL_SwapWindow(window_); }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace cid
