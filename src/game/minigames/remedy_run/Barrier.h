#pragma once
// A stretch of the remedy run's track: it makes its obstacles and remedies as its own
// children on its first frame and lays them out at random; when the runner reaches its
// trigger volume it jumps 630 units further along the track and lays the same objects
// out again, so collected remedies come back.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class Barrier : public Behaviour {
public:
    static constexpr float kRecycleDistance = 630;

    std::vector<TemplateRef> obstacles;  // colliders tagged "Lethal"
    glm::vec2 numOfObs{0, 0};            // least and greatest number of obstacles
    TemplateRef coin;                    // the remedy, with a child collider tagged "Coin"
    glm::vec2 numOfCoins{0, 0};
    std::vector<Handle<GameObject>> newObs;
    std::vector<Handle<GameObject>> newCoins;

    void PositionateObstacles();
    void PositionateCoins();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<Barrier>& f);

private:
    // The physics step of the last jump: a runner with two colliders jumps it once.
    std::uint64_t recycledAtStep_ = ~std::uint64_t{0};
};

}  // namespace cid
