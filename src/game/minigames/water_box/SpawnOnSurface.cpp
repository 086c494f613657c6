/*
 * Produces leaks in a coroutine for as long as the manager beside it has not reached its victory
 * state. Each round picks a point on the tank's wall, builds the effect and its button there, and
 * ties the two together so that the button knows which leak it plugs.
 */
#include "game/minigames/water_box/SpawnOnSurface.h"

#include "game/minigames/water_box/WaterBoxManager.h"
#include "game/minigames/water_box/WaterButton.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(SpawnOnSurface);

void SpawnOnSurface::DeclareFields(FieldSet<SpawnOnSurface>& f) {
    f.Add("waterSplatterFX", &SpawnOnSurface::waterSplatterFX)
        .Add("waterButton", &SpawnOnSurface::waterButton)
        .Add("spawnRadius", &SpawnOnSurface::spawnRadius);
}

void SpawnOnSurface::Awake() {
    if (GameObject* canvas = world().Find("World Canvas")) worldCanvas = Handle<GameObject>(*canvas);
    // The manager is expected on this same object; without it Spawning ends before the first leak.
    gameManager = Handle<WaterBoxManager>(GetComponent<WaterBoxManager>());
}

void SpawnOnSurface::Start() { StartCoroutine(Spawning()); }

Routine SpawnOnSurface::Spawning() {
    for (;;) {
        // Fetched again after every wait, since the manager may have gone or won in the meantime.
        const WaterBoxManager* manager = gameManager.get();
        if (!manager || manager->victoryState) co_return;
        SpawnLeak();
        // The upper end of a whole-number range is left out, hence the + 1 that lets 5 s be drawn.
        co_await WaitForSeconds(Random::Range(kShortestWait, kLongestWait + 1));
    }
}

void SpawnOnSurface::SpawnLeak() {
    // A leak must face some way out of the tank: the centre of the disc is drawn again.
    glm::vec2 offset(0.0f);
    while (offset == glm::vec2(0.0f)) offset = Random::insideUnitCircle() * spawnRadius;
    // Points inside the disc are pushed out to its rim along their own direction: with a radius of
    // 2.2, a draw of (0, 1.1) becomes (0, 2.2).
    if (glm::length(offset) < spawnRadius) offset = glm::normalize(offset) * spawnRadius;
    const float height = Random::Range(kLowest, kHighest);
    const glm::vec3 centre = transform().position();
    const glm::vec3 at(centre.x + offset.x, height, centre.z + offset.y);
    // The offset points away from the axis, so it doubles as the outward direction; its height is
    // 0 to keep the leak level.
    const glm::quat facing = LookRotation({offset.x, 0, offset.y});
    if (!waterSplatterFX || !waterButton) return;
    GameObject* leak = Instantiate(world(), *waterSplatterFX, at, facing);
    GameObject* canvas = worldCanvas.get();
    // Without a canvas the button is still made, just with no parent.
    GameObject* button = Instantiate(world(), *waterButton, at, facing, canvas ? &canvas->transform() : nullptr);
    if (!leak || !button) return;
    if (WaterButton* plug = button->GetComponent<WaterButton>()) plug->SetWaterSplatter(*leak);
}

}  // namespace cid
