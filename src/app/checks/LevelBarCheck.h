#pragma once
// `cidadela --validate`: every level bar of the build has one maximum. The status
// display counts experience into its bars and raises the level each time the first one
// wraps, so a bar with another maximum would make a level cost more experience in one
// scene than in the next. The bars are the sliders of UIPlayerValues.playerLevelProgress;
// the first one found, in build order, sets the maximum the others are held to.

#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class LevelBarCheck {
public:
    static std::vector<ContentProblem> Check(const BuildScenes& scenes);
};

}  // namespace cid
