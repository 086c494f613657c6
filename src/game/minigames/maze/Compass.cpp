/*
 * Turns a needle towards one chosen objective and keeps the list it is chosen from. Start gathers
 * the tagged objects, Update turns the needle each frame, and SwitchObjective and RemoveObjective
 * keep index and currentObjective in step, with ShowCurrent filling in the icon and text.
 */
#include "game/minigames/maze/Compass.h"

#include "game/minigames/maze/MazeObjectives.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(Compass);

void Compass::DeclareFields(FieldSet<Compass>& f) {
    f.Add("objectiveImage", &Compass::objectiveImage).Add("objectiveDescription", &Compass::objectiveDescription);
    f.Method("SwitchObjective", &Compass::SwitchObjective);
}

void Compass::Start() {
    std::vector<GameObject*> found;
    world().FindGameObjectsWithTag("MazeObjective", found);
    objectives.clear();
    for (GameObject* o : found) objectives.emplace_back(*o);
    if (GameObject* player = world().FindWithTag("Player")) playerTransform = Handle<GameObject>(*player);
    index = 0;
    currentObjective = objectives.empty() ? Handle<GameObject>() : objectives.front();
}

void Compass::Update() {
    const GameObject* objective = currentObjective.get();
    const GameObject* player = playerTransform.get();
    if (!objective || !player) return;
    // Only the ground plane counts: height is dropped, and the signed angle about y becomes a turn
    // about the screen's z. An objective at (5, 2, 0) from the player gives flat (5, 0, 0) and a
    // quarter turn.
    const glm::vec3 d = objective->transform().position() - player->transform().position();
    const glm::vec3 flat(d.x, 0, d.z);
    // Standing right under the objective points the needle straight up.
    const float angle = flat == glm::vec3(0.0f) ? 0.0f : SignedAngle(flat, {0, 0, 1}, {0, 1, 0});
    transform().SetRotation(AngleAxis(angle, {0, 0, 1}));
}

void Compass::SwitchObjective() {
    if (objectives.empty()) return;
    // With three objectives, index 2 goes to 3 % 3 = 0. The empty list is refused above because a
    // remainder by 0 is undefined.
    index = (index + 1) % static_cast<int>(objectives.size());
    currentObjective = objectives[static_cast<std::size_t>(index)];
    ShowCurrent();
}

void Compass::RemoveObjective(const GameObject& objectiveToRemove) {
    // Matched by identity, not by place in the list; an object that is not listed removes nothing
    // and leaves index alone.
    const auto removed =
        std::erase_if(objectives, [&](const Handle<GameObject>& o) { return o.get() == &objectiveToRemove; });
    if (removed > 0) index = 0;
    if (objectives.empty()) {
        currentObjective = {};
        return;
    }
    if (index >= static_cast<int>(objectives.size())) index = 0;
    currentObjective = objectives[static_cast<std::size_t>(index)];
    ShowCurrent();
}

void Compass::ShowCurrent() {
    const GameObject* objective = currentObjective.get();
    const MazeObjectives* details = objective ? objective->GetComponent<MazeObjectives>() : nullptr;
    if (!details) return;
    if (Image* image = objectiveImage.get()) image->sprite = details->icon;
    if (Text* text = objectiveDescription.get()) text->text = details->description;
}

}  // namespace cid
