#pragma once
// The game's picture in a browser page: SDL's window on the page's canvas, with a
// WebGL2 (OpenGL ES 3) context, kept the size of the page so the canvas fills the
// screen, at the device's pixel density.

#include <memory>

#include <SDL.h>
#include <glm/glm.hpp>

namespace cid {

class WebCanvas {
public:
    // nullptr (logged) when the browser gives no WebGL2 context.
    static std::unique_ptr<WebCanvas> Open(const char* title);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the canvas to the page when the page changed size (a turned phone, a
    // resized browser window).
    void FollowPage();
    // Pixels of the picture; the page's size in CSS pixels times the device's density.
    glm::ivec2 drawableSize() const;
    // The page's size in CSS pixels, in which the mouse and touches arrive.
    glm::ivec2 windowSize() const;

private:
    WebCanvas() = default;
    static glm::ivec2 PageSize();
    static void NameTheRenderer();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    glm::ivec2 size_{0};
};

}  // namespace cid
