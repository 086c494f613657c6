/*
 * Stocks a stretch of track with extra lives once, when the component starts. Start draws how many
 * to make, builds each from a randomly picked template as a child of this object, then hands the
 * list to TrackLayout, which places and shows them.
 */
#include "game/minigames/remedy_run/PowerUp.h"

#include "game/minigames/remedy_run/ChangeLane.h"
#include "game/minigames/remedy_run/TrackLayout.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(PowerUp);

void PowerUp::DeclareFields(FieldSet<PowerUp>& f) {
    f.Add("powerUps", &PowerUp::powerUps).Add("numOfPowerUps", &PowerUp::numOfPowerUps);
}

void PowerUp::Start() {
    // With no templates there is nothing to pick from, so the count is 0 and the loop never
    // indexes the empty list.
    const int count = powerUps.empty() ? 0 : TrackLayout::DrawCount(numOfPowerUps);
    const int kinds = static_cast<int>(powerUps.size());
    for (int i = 0; i < count; ++i) {
        const TemplateRef& kind = powerUps[static_cast<std::size_t>(Random::Range(0, kinds))];
        if (!kind) continue;
        if (GameObject* p = Instantiate(world(), *kind, &transform())) {
            newPowerUps.emplace_back(p);
            // Kept hidden until Spread has given it its place on the track and shows it again.
            p->SetActive(false);
        }
    }
    // Spread cuts the track by the number actually made, so skipped templates leave no empty
    // slots.
    TrackLayout::Spread(newPowerUps, [](GameObject& p) {
        if (ChangeLane* lane = p.GetComponentInChildren<ChangeLane>()) lane->PositionLane();
    });
}

}  // namespace cid
