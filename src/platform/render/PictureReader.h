#pragma once
// Reads a picture file of content/pictures (its `size: [width, height]` and its
// `layers`). Every problem is reported at its line: an unknown key or shape, a size
// that is not a whole number of pixels from 1 to Picture::kMaxSide, a layer that lacks
// what its shape needs or has what it has no use for, a layer that draws nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/render/Picture.h"

namespace cid {

class PictureReader {
public:
    static constexpr const char* kExtension = ".yaml";

    // The picture, or nothing when the text has any problem (each added to `problems`).
    static std::optional<Picture> Read(std::string_view text, const std::string& file,
                                       std::vector<ContentProblem>& problems);
    static std::optional<Picture> ReadFile(const std::filesystem::path& file, std::vector<ContentProblem>& problems);
};

}  // namespace cid
