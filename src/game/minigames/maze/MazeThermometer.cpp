/*
 * Expresses the avatar's distance from the bear as a share of the starting distance and blends two
 * colours and a hint by it. Start must find both objects before it measures maxDistance, the scale
 * for every later frame.
 */
#include "game/minigames/maze/MazeThermometer.h"

#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(MazeThermometer);

void MazeThermometer::DeclareFields(FieldSet<MazeThermometer>& f) {
    f.Add("bearImage", &MazeThermometer::bearImage).Add("hintText", &MazeThermometer::hintText);
}

void MazeThermometer::Start() {
    image = Handle<Image>(GetComponent<Image>());
    if (const Image* own = image.get()) originalColor = own->color;
    targetColor = {1, 0, 0, 1};
    bearInitialColor = {1, 1, 1, 0};
    bearTargetColor = {1, 1, 1, 1};
    if (GameObject* avatar = world().FindWithTag("Player")) player = Handle<GameObject>(*avatar);
    if (GameObject* bear = world().FindWithTag("PrimaryObjective")) teddyBear = Handle<GameObject>(*bear);
    maxDistance = Distance();
}

float MazeThermometer::Distance() const {
    const GameObject* avatar = player.get();
    const GameObject* bear = teddyBear.get();
    if (!avatar || !bear) return 0;
    const glm::vec3 d = bear->transform().position() - avatar->transform().position();
    // An offset of (3, 4, 50) counts as 5.
    return std::sqrt(d.x * d.x + d.y * d.y);
}

float MazeThermometer::Closeness() const {
    const float d = Distance();
    if (maxDistance == 0) return d == 0 ? 0.0f : 1.0f;
    // From a start of 20, a distance of 5 gives 0.25, so the colours are three quarters of the way
    // to their targets. A distance of 30 is held to 1.
    return Clamp01(d / maxDistance);
}

void MazeThermometer::Update() {
    // The bear is gone once reached; the colours stay as they were.
    if (!player || !teddyBear) return;
    const float t = Closeness();
    if (Image* own = image.get()) own->color = Color(LerpColor(targetColor.rgba(), originalColor.rgba(), t));
    if (Image* bear = bearImage.get()) bear->color = Color(LerpColor(bearTargetColor.rgba(), bearInitialColor.rgba(), t));
    // The text is written only when the words change, not every frame.
    if (Text* hint = hintText.get(); hint && hint->text != Hint(t)) hint->text = Hint(t);
}

// Both bounds are exclusive: exactly 0.66f is "Perto" and exactly 0.33f is "Quase lá!".
const char* MazeThermometer::Hint(float closeness) {
    if (closeness > 0.66f) return "Longe";
    if (closeness > 0.33f) return "Perto";
    return "Quase lá!";
}

}  // namespace cid
