#pragma once
// The random layout shared by the barriers and the power-ups of the remedy run.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class Transform;

struct TrackLayout {
    // Length of track over which a barrier spreads its obstacles.
    static constexpr float kSpread = 321;
    // The most objects one range may ask for, so content cannot stall the scene.
    static constexpr int kMaxCount = 1000;

    // A float between range.x and range.y (both included) truncated towards zero,
    // kept within 0..kMaxCount.
    static int DrawCount(const glm::vec2& range);
    // One slot of kSpread / count units per object: object i stands at the far end of
    // its slot with up to 1 unit of jitter, at (2, 0, z) relative to its parent, and is
    // shown. Each laid-out object is passed to `placed`.
    template <typename F>
    static void Spread(const std::vector<Handle<GameObject>>& objects, F&& placed);
    static float SlotZ(std::size_t i, std::size_t count);
};

}  // namespace cid

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace cid {

template <typename F>
void TrackLayout::Spread(const std::vector<Handle<GameObject>>& objects, F&& placed) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o) continue;
        o->transform().SetLocalPosition({2, 0, SlotZ(i, objects.size())});
        o->SetActive(true);
        placed(*o);
    }
}

}  // namespace cid
