/*
 * Start records the placed height, and Update measures the bob's limits from it. The turn and the
 * bob advance by fixed amounts per update, so their pace follows the frame rate.
 */
#include "game/city/CoinAnimation.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"

namespace cid {

CID_REGISTER_COMPONENT(CoinAnimation);

void CoinAnimation::DeclareFields(FieldSet<CoinAnimation>& f) {
    f.Add("maxRelativeYPosition", &CoinAnimation::maxRelativeYPosition)
        .Add("minRelativeYPosition", &CoinAnimation::minRelativeYPosition)
        .Add("movementRate", &CoinAnimation::movementRate)
        .Add("ascending", &CoinAnimation::ascending);
}

void CoinAnimation::Start() { originalPositon = transform().position(); }

void CoinAnimation::Update() {
    if (!rotates) return;
    Transform& t = transform();
    newRotation = t.localEulerAngles();
    newRotation.y += 1;
    t.SetLocalEulerAngles(newRotation);
    currentPosition = t.position();
    if (ascending) {
        // The limit is tested before the move, so the coin can pass it by less than one step: with
        // a limit of 1 and a rate of 0.3 it climbs to 1.2. The next frame only flips the
        // direction.
        if (currentPosition.y < originalPositon.y + maxRelativeYPosition) currentPosition.y += movementRate;
        else ascending = false;
    } else {
        if (currentPosition.y > originalPositon.y - minRelativeYPosition) currentPosition.y -= movementRate;
        else ascending = true;
    }
    t.SetPosition(currentPosition);
}

}  // namespace cid
