#pragma once
// `cidadela --validate`: a MeshRenderer draws a model or a mesh, not both. Given both,
// it draws the model and the mesh is silently lost, so content that names both is
// reported at the renderer: in the file that writes it, or, when a `set:` gives a
// placed copy the one its template lacks, at the line that places the copy.

#include <vector>

#include "platform/content/ContentProblem.h"

namespace cid {

class ContentLibrary;

class MeshSourceCheck {
public:
    static std::vector<ContentProblem> Check(const ContentLibrary& library);
};

}  // namespace cid
