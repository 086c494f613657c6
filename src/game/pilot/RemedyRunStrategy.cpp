/*
 * Plays the remedy run by looking at the scene every few frames and answering with swipes. A look
 * estimates the track's speed from the movement of one section, sorts the objects ahead into
 * remedies and obstacles by lane, and then either changes lane or, if it stays, considers a jump
 * over a cone. Distances for both choices grow with the speed, so the measurement must come first.
 * Swipes go through the gesture queue, which is fed each frame, also when losing, and no look is
 * taken while it is busy.
 */
#include "game/pilot/RemedyRunStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace cid {
namespace {

constexpr std::array<float, 3> kLanes = {-4.5f, 0.0f, 4.5f};
constexpr int kLookEvery = 4;

// A tie keeps the lower lane, so 2.25 gives lane 1, and an x beyond the outer lanes gives the
// outer one.
int LaneOf(float x) {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kLanes[static_cast<std::size_t>(i)] - x) < std::abs(kLanes[static_cast<std::size_t>(best)] - x))
            best = i;
    return best;
}

struct Thing {
    int lane;
    float z;
    bool low;  // cones can be jumped, crates cannot
};

void Collect(Transform& t, std::vector<Thing>& remedies, std::vector<Thing>& obstacles) {
    GameObject& o = t.gameObject();
    // Leaving here skips the children too, so nothing below an inactive object is counted.
    if (!o.activeInHierarchy()) return;
    const std::string_view name = o.name();
    if (name == "Remedio(Clone)" || name == "Coração" || name == "Cones(Clone)" || name == "Caixotes(Clone)") {
        const glm::vec3 p = t.position();
        const Thing thing{LaneOf(p.x), p.z, name == "Cones(Clone)"};
        (name == "Remedio(Clone)" || name == "Coração" ? remedies : obstacles).push_back(thing);
    }
    for (Transform* c : t.children()) Collect(*c, remedies, obstacles);
}

}  // namespace

void RemedyRunStrategy::Frame(PilotFrame& f) {
    gestures_.Feed(f.feed, f.frame);
    if (lose_ || f.frame < nextLook_ || gestures_.busy()) return;
    nextLook_ = f.frame + kLookEvery;
    GameObject* runner = f.world.FindWithTag("Player");
    GameObject* stretch = f.world.Find("Trecho 1");
    if (!runner || !stretch) return;
    // The track comes towards the runner: its speed is how fast a section moves.
    const float z = stretch->transform().position().z;
    // A speed needs an earlier sample and a plausible step. A section that stood still, moved back
    // to a larger z or jumped 100 units or more leaves the last speed in force, 10 at the start.
    // Moving 1 unit in 4 frames gives 1 / (4 / 60) = 15 units a second.
    if (lastStretchFrame_ > 0 && lastStretch_ - z > 0 && lastStretch_ - z < 100)
        speed_ = (lastStretch_ - z) / (static_cast<float>(f.frame - lastStretchFrame_) / 60.0f);
    lastStretch_ = z;
    lastStretchFrame_ = f.frame;

    std::vector<Thing> remedies, obstacles;
    for (GameObject* root : f.world.roots()) Collect(root->transform(), remedies, obstacles);
    const glm::vec3 at = runner->transform().position();
    const int lane = LaneOf(at.x);
    // At speed 10 this is 9.5 units. An obstacle blocks its lane from there until it is 1.5 units
    // behind the runner.
    const float reach = speed_ * 0.65f + 3;
    auto blocked = [&](int l) {
        return std::any_of(obstacles.begin(), obstacles.end(),
                           [&](const Thing& o) { return o.lane == l && o.z - at.z > -1.5f && o.z - at.z < reach; });
    };
    if (f.frame >= busyUntil_) {
        float bestScore = -1e9f;
        int target = lane;
        for (int l = 0; l < 3; ++l) {
            // An outer lane is reached from the other one through the middle, so a blocked middle
            // rules it out.
            if (std::abs(l - lane) > 1 && blocked(1)) continue;
            // A blocked lane stays in the choice with a score so low that an open one wins.
            float score = blocked(l) ? -1000.0f : 0.0f;
            for (const Thing& r : remedies) {
                const float ahead = r.z - at.z;
                // Nearer remedies weigh more: 10 units ahead adds 5, 40 units adds 2. Even one at
                // the far limit adds about 1.8, more than the 0.5 that a change of lane costs,
                // while equal lanes keep the runner where it is.
                if (r.lane == l && ahead > 0.5f && ahead < 45) score += 10 / (1 + ahead / 10);
            }
            if (l != lane) score -= 0.5f;
            if (score > bestScore) {
                bestScore = score;
                target = l;
            }
        }
        if (target != lane) {
            gestures_.Swipe(f.frame, 0, {640, 300}, {target > lane ? 40.0f : -40.0f, 0});
            gestures_.Feed(f.feed, f.frame);
            // No new lane is chosen for 33 frames, though later looks may still jump.
            busyUntil_ = f.frame + 33;
            return;
        }
    }
    // At speed 10 a cone counts within 6 units, less than the 9.5 at which it blocks the lane, so
    // going round it is tried before jumping.
    const bool cone = std::any_of(obstacles.begin(), obstacles.end(), [&](const Thing& o) {
        return o.lane == lane && o.low && o.z - at.z > 0 && o.z - at.z < speed_ * 0.45f + 1.5f;
    });
    if (cone && f.frame >= jumpUntil_ && at.y < 0.05f) {
        gestures_.Swipe(f.frame, 1, {640, 300}, {0, 40});
        gestures_.Feed(f.feed, f.frame);
        jumpUntil_ = f.frame + 60;
    }
}

}  // namespace cid
