#pragma once
// Pictures by name for meshes and interface images: a picture a camera draws into,
// else one made in memory (a video's frame, uploaded again whenever a newer one is
// published), else the content's picture pictures/NAME.yaml, drawn the first time it
// is asked for, else the PNG file pictures/NAME.png, read once. A name with none of
// these is drawn as plain colour (and said once in the log).

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/text/EmojiPainter.h"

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
    // The texture of a picture file drawn by PictureRaster; 0 for a broken one (logged).
    GLuint Draw(const std::filesystem::path& file);
    // A texture of width x height RGBA pixels, rows from the top, smoothed and mipmapped.
    static GLuint Make(int width, int height, const unsigned char* rgba);
    // The texture of a picture made in memory, brought up to its last version; 0 for none.
    GLuint Upload(std::string_view name);

    struct Uploaded {
        GLuint texture = 0;
        int width = 0, height = 0;
        std::uint64_t version = 0;
    };

    const RenderTargets& targets_;
    std::filesystem::path pictureDir_;
    GLuint white_ = 0;
    EmojiPainter emoji_;
    StringMap<GLuint> files_;  // 0: looked for and not found
    StringMap<Uploaded> memory_;
};

}  // namespace cid
