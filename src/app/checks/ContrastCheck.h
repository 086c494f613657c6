#pragma once
// `cidadela --validate`: every text of the build's interfaces reads against the panel
// under it, with a contrast ratio of at least 4.5:1 (the web's rule for normal text).
// The panel is the nearest plain image at or above the text; a see-through one is
// taken over white and over black, whichever reads worse, since the scene behind it
// may be either. A text over no panel, or over a picture, is not judged.

#include <vector>

#include <glm/glm.hpp>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class ContrastCheck {
public:
    static constexpr double kMinRatio = 4.5;

    static std::vector<ContentProblem> Check(const BuildScenes& scenes);
    // The ratio of two opaque colours' relative luminances, from 1 to 21.
    static double Ratio(glm::vec3 a, glm::vec3 b);
};

}  // namespace cid
