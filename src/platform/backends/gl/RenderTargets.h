#pragma once
// The pictures that cameras draw into, by name (RenderTexture.h): a colour texture
// and a depth buffer each, made on first use and remade when the size changes.

#include <string>
#include <string_view>

#include "platform/backends/gl/GlApi.h"

#include "platform/core/World.h"
#include "platform/render/RenderTexture.h"

namespace cid {

struct RenderTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;  // holds a picture: false when just made
};

class RenderTargets {
public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The target for a camera's picture, sized as it asks; nullptr for an empty name
    // or a size the driver refuses.
    RenderTarget* Prepare(const RenderTexture& texture);
    // The colour texture of a picture drawn so far; 0 when none has that name.
    GLuint Texture(std::string_view name) const;

    // A framebuffer of colour and depth; false (and nothing made) when incomplete.
    static bool Make(RenderTarget& target, int width, int height);
    static void Release(RenderTarget& target);

private:
    StringMap<RenderTarget> targets_;
};

}  // namespace cid
