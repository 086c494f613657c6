/*
 * Drops one fruit, spins it and reports its end to the manager at most once. Update and
 * OnTriggerEnter both end in Finish, which guards on counted_, passes the outcome to the manager
 * through a small callback and destroys the object, while Spin runs beside them as a coroutine and
 * changes only the rotation.
 */
#include "game/minigames/fruit/FruitScript.h"

#include "game/SceneNames.h"
#include "game/minigames/fruit/FruitCollectorManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"

namespace cid {

CID_REGISTER_COMPONENT(FruitScript);

namespace {

constexpr float kSpinStep = 1;
constexpr float kSpinLimit = 89;
constexpr float kSpinPause = 0.05f;

}  // namespace

void FruitScript::DeclareFields(FieldSet<FruitScript>& f) {
    f.Add("gravityValue", &FruitScript::gravityValue).Add("typeOfFruit", &FruitScript::typeOfFruit);
    f.Find("gameManager", &FruitScript::gameManager, ByTag(names::kGameManagerTag), LookupWhen::FirstFrame);
}

void FruitScript::Start() {
    // The upper bound is exclusive, so the roll is a whole number of degrees from 0 to 89. x and y
    // are set to 0 here, before Spin starts, because Spin takes its first tilt from them.
    transform().SetEulerAngles({0, 0, static_cast<float>(Random::Range(0, 90))});
    moveVector = {0, -1, 0};
    StartCoroutine(Spin());
}

void FruitScript::Update() {
    if (counted_) return;
    const FruitCollectorManager* manager = gameManager.get();
    const float speed = gravityValue + (manager ? manager->fruitAcceleration : 0.0f);
    transform().Translate(moveVector * (speed * world().time().deltaTime));
    if (transform().position().y < kGroundHeight)
        Finish([](FruitCollectorManager& m) { m.LostFruit(); });
}

void FruitScript::OnTriggerEnter(Collider&) {
    const int type = typeOfFruit;
    Finish([type](FruitCollectorManager& m) { m.CollectedFruit(type); });
}

template <typename F>
void FruitScript::Finish(F&& tell) {
    // A catch and a fall in one frame, or two colliders met in one step, count once.
    if (counted_) return;
    // Set before the manager is told, so a call that comes back to this fruit finds it already
    // counted.
    counted_ = true;
    // A fruit met before its first frame still tells the manager.
    if (!gameManager) FindMissingCollaborators();
    if (FruitCollectorManager* manager = gameManager.get()) tell(*manager);
    world().Destroy(gameObject());
}

Routine FruitScript::Spin() {
    glm::vec2 tilt(transform().eulerAngles().x, transform().eulerAngles().y);
    for (;;) {
        // From 0 the tilt reaches 89 on the 89th step, after 88 pauses, about 4.4 s.
        tilt += glm::vec2(kSpinStep);
        transform().SetEulerAngles({tilt.x, tilt.y, transform().eulerAngles().z});
        if (tilt.x >= kSpinLimit || tilt.y >= kSpinLimit) co_return;
        co_await WaitForSeconds(kSpinPause);
    }
}

}  // namespace cid
