/*
 * Reads the touches each frame and hands one finger's movement to Pan and two fingers' distances
 * to Pinch; any other number of touches does nothing. Both put their result through Limit before
 * writing it, so the position and size they set stay within the configured ranges. Enabling and
 * disabling the component also tell the minimap which way to place its primary icons.
 */
#include "game/map/MoveMapCamera.h"

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/input/InputModule.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"

namespace cid {

CID_REGISTER_COMPONENT(MoveMapCamera);

void MoveMapCamera::DeclareFields(FieldSet<MoveMapCamera>& f) {
    // Without the minimap the enlarged map shows no icons over their objectives.
    f.Find("minimap", &MoveMapCamera::minimap, ByName(names::kMinimap), LookupWhen::Creation, Need::Optional);
    f.Add("touchSensitivity", &MoveMapCamera::touchSensitivity)
        .Add("zoomSpeed", &MoveMapCamera::zoomSpeed)
        .Add("movementSpeed", &MoveMapCamera::movementSpeed)
        .Add("maxSize", &MoveMapCamera::maxSize)
        .Add("minSize", &MoveMapCamera::minSize)
        .Add("maxXPos", &MoveMapCamera::maxXPos)
        .Add("minXPos", &MoveMapCamera::minXPos)
        .Add("maxZPos", &MoveMapCamera::maxZPos)
        .Add("minZPos", &MoveMapCamera::minZPos);
}

namespace {

// The upper limit is tested first, so it wins over crossed limits.
float Limit(float v, float lo, float hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
}

}  // namespace

void MoveMapCamera::Start() { camera = Handle<Camera>(GetComponent<Camera>()); }

void MoveMapCamera::OnEnable() {
    if (minimap) minimap->MapExpansion(true);
}

void MoveMapCamera::OnDisable() {
    if (minimap) minimap->MapExpansion(false);
}

void MoveMapCamera::Update() {
    const Input& input = InputModule::Get(world());
    if (input.touchCount() == 1) {
        Pan(input.GetTouch(0).deltaPosition);
    } else if (input.touchCount() == 2) {
        const Touch& a = input.GetTouch(0);
        const Touch& b = input.GetTouch(1);
        // A finger's position minus its delta is where it was before this movement, so the two
        // distances are those before and after it.
        Pinch(glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition),
              glm::distance(a.position, b.position));
    }
}

void MoveMapCamera::Pan(glm::vec2 fingerMovement) {
    // Lays the screen movement on the ground: a drag of (3, 4) steps x by 4 and z by -3, a length
    // of 5.
    const glm::vec3 step(fingerMovement.y, 0, -fingerMovement.x);
    if (glm::length(step) < touchSensitivity) return;
    const glm::vec3 from = transform().position();
    // Shortens a long step but keeps its direction: with movementSpeed 2.5, a step of length 5 is
    // halved.
    glm::vec3 to = MoveTowards(from, from + step, movementSpeed);
    to.x = Limit(to.x, minXPos, maxXPos);
    to.z = Limit(to.z, minZPos, maxZPos);
    transform().SetPosition(to);
}

void MoveMapCamera::Pinch(float previousDistance, float currentDistance) {
    Camera* view = camera.get();
    if (!view || !view->orthographic) return;
    // Fingers spreading from 100 to 120 pixels at zoomSpeed 0.5 lower the size by 10, which shows
    // less ground and so zooms in.
    const float size = view->orthographicSize + (previousDistance - currentDistance) * zoomSpeed;
    view->orthographicSize = Limit(size, minSize, maxSize);
}

}  // namespace cid
