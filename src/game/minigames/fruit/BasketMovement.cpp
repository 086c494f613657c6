/*
 * Splits the basket's movement between presses and frames. A press changes `index`, the arrow
 * buttons and a turn flag at once; Update then slides the basket towards the x that `index`
 * selects and drops the flag on arrival. Further presses during a slide simply move the target.
 */
#include "game/minigames/fruit/BasketMovement.h"

#include "game/SceneNames.h"
#include "game/minigames/fruit/FruitCollectorManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(BasketMovement);

namespace {

void Show(const Handle<GameObject>& button, bool shown) {
    if (GameObject* b = button.get()) b->SetActive(shown);
}

}  // namespace

void BasketMovement::DeclareFields(FieldSet<BasketMovement>& f) {
    f.Add("speed", &BasketMovement::speed)
        .Add("leftButton", &BasketMovement::leftButton)
        .Add("rightButton", &BasketMovement::rightButton)
        .Add("index", &BasketMovement::index);
    f.Method("TurnLeft", &BasketMovement::TurnLeft).Method("TurnRight", &BasketMovement::TurnRight);
    f.Find("gameManager", &BasketMovement::gameManager, ByTag(names::kGameManagerTag), LookupWhen::FirstFrame,
           Need::Optional);
}

void BasketMovement::TurnLeft() {
    if (index <= 0) return;
    // From the middle the basket goes to the left end, so the left button goes. Otherwise it
    // leaves the right end, and the right button comes back.
    if (index == 1) {
        Show(leftButton, false);
    } else {
        Show(rightButton, true);
    }
    turnLeft = true;
    --index;
}

void BasketMovement::TurnRight() {
    if (index >= static_cast<int>(targetX.size()) - 1) return;
    if (index == 1) {
        Show(rightButton, false);
    } else {
        Show(leftButton, true);
    }
    turnRight = true;
    ++index;
}

float BasketMovement::Step() const {
    const FruitCollectorManager* manager = gameManager.get();
    // With speed 1, acceleration 0.1 and a frame of 0.02 seconds, the step is 0.022 units. Without
    // a manager, the speed alone counts.
    return (speed + (manager ? manager->basketAcceleration : 0.0f)) * world().time().deltaTime;
}

void BasketMovement::Update() {
    const float target = static_cast<float>(targetX[static_cast<std::size_t>(index)]);
    Transform& t = transform();
    // Both flags can be set when the player reverses mid-slide. The left one is handled first and
    // cleared once the basket is no longer right of the target; the right one then gets its turn.
    if (turnLeft) {
        if (t.position().x > target) {
            t.Translate(-t.right() * Step());
        } else {
            turnLeft = false;
        }
    } else if (turnRight) {
        if (t.position().x < target) {
            t.Translate(t.right() * Step());
        } else {
            turnRight = false;
        }
    }
}

}  // namespace cid
