#pragma once
// `cidadela --validate`: every picture file of the content's pictures folder reads
// (PictureReader), and every image's sprite names a picture there (a picture file, or
// a PNG beside them). An image naming none would show as a plain panel.

#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace cid {

class ContentLibrary;

class PictureCheck {
public:
    static std::vector<ContentProblem> Check(const ContentLibrary& library, const std::filesystem::path& contentDir);
};

}  // namespace cid
