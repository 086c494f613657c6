/*
 * Finds the texture for a picture's name, making it on first use and keeping it until the library
 * is destroyed. Find asks the render targets, then the pictures in memory, then the files, and
 * ends at a white texture. Only the file step remembers failures, so the first two are asked again
 * on each call and can take over a name later. Textures are made, changed and deleted here, so the
 * GL context must be current from construction to destruction.
 */
#include "platform/backends/gl/TextureLibrary.h"

#include <cstring>
#include <string>
#include <vector>

#include <stb_image.h>

#include "platform/backends/gl/RenderTargets.h"
#include "platform/log/Log.h"
#include "platform/render/MemoryPictures.h"
#include "platform/render/PictureReader.h"

namespace cid {

TextureLibrary::TextureLibrary(const RenderTargets& targets, std::filesystem::path pictureDir)
    : targets_(targets), pictureDir_(std::move(pictureDir)) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete; this one has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureLibrary::~TextureLibrary() {
    glDeleteTextures(1, &white_);
    for (auto& [name, texture] : files_)
        if (texture) glDeleteTextures(1, &texture);
    for (auto& [name, uploaded] : memory_) glDeleteTextures(1, &uploaded.texture);
}

GLuint TextureLibrary::Find(std::string_view name) {
    if (name.empty()) return white_;
    if (const GLuint drawn = targets_.Texture(name)) return drawn;
    if (const GLuint made = Upload(name)) return made;
    auto it = files_.find(name);
    // A failed load is stored as 0 too, so a missing or broken file is read and logged once, not
    // on every frame that asks for it.
    if (it == files_.end()) it = files_.emplace(std::string(name), Load(name)).first;
    return it->second ? it->second : white_;
}

GLuint TextureLibrary::Upload(std::string_view name) {
    const MemoryPicture* picture = MemoryPictures::Find(name);
    // Once a picture is no longer published, Find goes on to the files, while the texture made for
    // it stays in memory_ for a later return.
    if (!picture) return 0;
    auto it = memory_.find(name);
    if (it == memory_.end()) {
        Uploaded made;
        glGenTextures(1, &made.texture);
        glBindTexture(GL_TEXTURE_2D, made.texture);
        // No mipmaps here, so a new version costs one upload and no rebuilding of smaller levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        it = memory_.emplace(std::string(name), made).first;
    }
    Uploaded& u = it->second;
    // A new entry has version 0, so published versions must start above 0 for the first upload to
    // take place.
    if (u.version == picture->version) return u.texture;
    glBindTexture(GL_TEXTURE_2D, u.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // At an unchanged size the pixels are replaced within the existing storage; only a new size
    // allocates again. Unlike in Make, the rows are not flipped, so the first row of rgba lies at
    // texture coordinate v = 0.
    if (u.width == picture->width && u.height == picture->height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture->rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture->rgba.data());
        u.width = picture->width;
        u.height = picture->height;
    }
    u.version = picture->version;
    return u.texture;
}

GLuint TextureLibrary::Draw(const std::filesystem::path& file) {
    std::vector<ContentProblem> problems;
    const std::optional<Picture> picture = PictureReader::ReadFile(file, problems);
    if (!picture) {
        for (const ContentProblem& p : problems) Log::Warning(p.ToString() + "; drawn as plain colour");
        return 0;
    }
    const PictureImage image = PictureRaster::Draw(
        *picture, [this](std::string_view emoji, int side, PictureImage& out) { return emoji_.Paint(emoji, side, out); });
    return Make(image.width, image.height, image.rgba.data());
}

GLuint TextureLibrary::Load(std::string_view name) {
    const std::filesystem::path drawn = pictureDir_ / (std::string(name) + PictureReader::kExtension);
    // A picture description wins over a PNG of the same name, even when it turns out broken: Draw
    // then gives 0 and the PNG is not tried. The error code keeps a failed file check from
    // throwing.
    if (std::error_code error; std::filesystem::is_regular_file(drawn, error)) return Draw(drawn);
    const std::filesystem::path file = pictureDir_ / (std::string(name) + ".png");
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is the layout Make
    // expects.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warningf("picture \"{}\": no readable {} ({}); drawn as plain colour", name, file.string(),
                      stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return 0;
    }
    const GLuint texture = Make(w, h, pixels);
    stbi_image_free(pixels);
    return texture;
}

GLuint TextureLibrary::Make(int w, int h, const unsigned char* rgba) {
    // Files run top row first, textures bottom row first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Row y goes to row h - 1 - y: of three rows, the first becomes the last and the middle one
    // stays.
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(h - 1 - y),
                    rgba + row * static_cast<std::size_t>(y), row);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // The smaller levels are computed from the level just uploaded, so this has to follow
    // glTexImage2D.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace cid
