#pragma once
// Pictures by name for meshes and interface images: a picture a camera draws into,
// else the content's PNG file pictures/NAME.png, read once. A name with neither is
// drawn as plain colour (and said once in the log).

#include <filesystem>
#include <string_view>

#include "platform/backends/gl/GlApi.h"

#include "platform/core/World.h"

namespace cid {

class RenderTargets;

class TextureLibrary {
public:
    TextureLibrary(const RenderTargets& targets, std::filesystem::path pictureDir);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // A 1 x 1 white texture, for plain colours.
    GLuint white() const { return white_; }
    // The picture's texture; white() for an empty or unknown name.
    GLuint Find(std::string_view name);

private:
    GLuint Load(std::string_view name);

    const RenderTargets& targets_;
    std::filesystem::path pictureDir_;
    GLuint white_ = 0;
    StringMap<GLuint> files_;  // 0: looked for and not found
};

}  // namespace cid
