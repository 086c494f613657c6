/*
 * Brings up an EGL display and a GL 3.3 core context with no surface, then makes the picture that
 * stands in for a screen. Create goes display, API, context, picture, and stops at the first step
 * that fails. The context stays current on the calling thread when Create succeeds, ready for
 * drawing into target().
 */
#include "platform/backends/egl/EglOffscreen.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/log/Log.h"

namespace cid {

std::unique_ptr<EglOffscreen> EglOffscreen::Create(int width, int height) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        Log::Error("offscreen drawing: this EGL has no surfaceless platform");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error("offscreen drawing: EGL does not start");
        return nullptr;
    }
    // From here the object owns the display, so each failure below ends EGL through the
    // destructor.
    std::unique_ptr<EglOffscreen> out(new EglOffscreen);
    out->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log::Error("offscreen drawing: EGL has no desktop OpenGL");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Errorf("offscreen drawing: no OpenGL 3.3 core context (EGL error 0x{:x})", eglGetError());
        // Not yet stored in context_, so the destructor would not destroy it.
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return nullptr;
    }
    out->context_ = context;
    if (!RenderTargets::Make(out->picture_, width, height)) {
        Log::Errorf("offscreen drawing: a {} x {} picture cannot be made", width, height);
        return nullptr;
    }
    return out;
}

EglOffscreen::~EglOffscreen() {
    // The picture's GL objects can only be deleted while their context is current, so this
    // precedes the unbinding.
    if (context_) RenderTargets::Release(picture_);
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

void EglOffscreen::Finish() const { glFinish(); }

}  // namespace cid
