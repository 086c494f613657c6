#include "platform/backends/web/WebCanvas.h"

#include <emscripten.h>

#include "platform/log/Log.h"

namespace cid {

glm::ivec2 WebCanvas::PageSize() {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    return {std::max(1, w), std::max(1, h)};
}

std::unique_ptr<WebCanvas> WebCanvas::Open(const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("no canvas: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<WebCanvas> out(new WebCanvas);
    // WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    out->size_ = PageSize();
    out->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, out->size_.x,
                                    out->size_.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!out->window_) {
        Log::Errorf("no canvas: {}", SDL_GetError());
        return nullptr;
    }
    out->context_ = SDL_GL_CreateContext(out->window_);
    if (!out->context_) {
        Log::Errorf("no WebGL2 context: {}", SDL_GetError());
        return nullptr;
    }
    NameTheRenderer();
    return out;
}

void WebCanvas::NameTheRenderer() {
    // WebGL names every renderer "WebKit WebGL"; the browser tells the real one (a GPU,
    // or SwiftShader drawing on the processor) through an extension, and the drawing
    // decides by that name what it can afford. Put it where glGetString looks first.
    EM_ASM({
        var info = GLctx.getExtension('WEBGL_debug_renderer_info');
        var name = info && GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL);
        if (name) GL.stringCache[0x1F01] = stringToNewUTF8(name);
    });
}

WebCanvas::~WebCanvas() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WebCanvas::FollowPage() {
    const glm::ivec2 page = PageSize();
    if (page == size_) return;
    size_ = page;
    SDL_SetWindowSize(window_, size_.x, size_.y);
}

glm::ivec2 WebCanvas::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 WebCanvas::windowSize() const { return size_; }

}  // namespace cid
