#pragma once
// `cidadela --validate`: no coin number is used twice in the game. Taking a coin (an
// object with a DestroyOnTrigger) remembers the first number of its name for the whole
// game, and every scene with an avatar spawner removes each object named "Moeda (n)"
// whose number is remembered. Two such objects with one number, in one scene or in two,
// are one coin to the game: taking one makes the other vanish. The objects compared are
// those of the scenes of the build; an object that nothing takes and nothing removes
// (a maze's coins, say) may share a number. A taken object whose name has no number is
// warned of: the game cannot remember it, so it can be taken again on every visit.

#include <vector>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class CoinNumberCheck {
public:
    static std::vector<ContentProblem> Check(const BuildScenes& scenes);
};

}  // namespace cid
