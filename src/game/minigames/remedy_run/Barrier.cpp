/*
 * Fills a stretch of track once and then reuses it. Start draws the counts and makes the objects
 * hidden, and the two Positionate methods lay them out. Each time the player enters the trigger,
 * the stretch moves ahead and the same two methods run again on the same objects.
 */
#include "game/minigames/remedy_run/Barrier.h"

#include "game/minigames/remedy_run/ChangeLane.h"
#include "game/minigames/remedy_run/TrackLayout.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(Barrier);

void Barrier::DeclareFields(FieldSet<Barrier>& f) {
    f.Add("obstacles", &Barrier::obstacles)
        .Add("numOfObs", &Barrier::numOfObs)
        .Add("coin", &Barrier::coin)
        .Add("numOfCoins", &Barrier::numOfCoins);
}

void Barrier::Start() {
    const int obstacleCount = obstacles.empty() ? 0 : TrackLayout::DrawCount(numOfObs);
    const int coinCount = coin ? TrackLayout::DrawCount(numOfCoins) : 0;
    const int kinds = static_cast<int>(obstacles.size());
    for (int i = 0; i < obstacleCount; ++i) {
        const TemplateRef& kind = obstacles[static_cast<std::size_t>(Random::Range(0, kinds))];
        // An empty slot in the list still uses up a draw, so fewer obstacles than the count may be
        // made.
        if (!kind) continue;
        if (GameObject* o = Instantiate(world(), *kind, &transform())) {
            newObs.emplace_back(o);
            o->SetActive(false);
        }
    }
    for (int i = 0; i < coinCount; ++i) {
        if (GameObject* c = Instantiate(world(), *coin, &transform())) {
            newCoins.emplace_back(c);
            c->SetActive(false);
        }
    }
    PositionateObstacles();
    PositionateCoins();
}

void Barrier::PositionateObstacles() {
    TrackLayout::Spread(newObs, [](GameObject& o) {
        if (ChangeLane* lane = o.GetComponent<ChangeLane>()) lane->PositionLane();
    });
}

void Barrier::PositionateCoins() {
    const glm::vec3 here = transform().position();
    float d = 10;
    for (const Handle<GameObject>& handle : newCoins) {
        GameObject* c = handle.get();
        if (!c) continue;
        // Each remedy starts its draw 5 past the one before: the first lies between 10 and 40, and
        // if it falls on 25 the next lies between 30 and 60.
        d = Random::Range(d, d + 30);
        c->transform().SetLocalPosition({here.x, here.y, d});
        // Also brings back a remedy that was hidden when the runner collected it.
        c->SetActive(true);
        // Comes after the local position is set, since it replaces the world x.
        if (ChangeLane* lane = c->GetComponent<ChangeLane>()) lane->PositionLane();
        d += 5;
    }
}

void Barrier::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    const std::uint64_t step = world().time().fixedStepCount;
    if (step == recycledAtStep_) return;
    recycledAtStep_ = step;
    transform().Translate({0, 0, kRecycleDistance});
    PositionateObstacles();
    PositionateCoins();
}

}  // namespace cid
