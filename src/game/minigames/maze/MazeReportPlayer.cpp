/*
 * Turns single-finger swipes into straight walks between maze points. Update reads a swipe and
 * fixes the displacement, FixedUpdate repeats it each physics step, and the trigger of a maze
 * point ends the walk in Arrive. isMoving ties them together: ReadSwipe sets it, Arrive clears it,
 * and no swipe is read in between. Arrivals and exits also pass to the manager, which shows the
 * arrows and counts the steps. One light is reused from point to point.
 */
#include "game/minigames/maze/MazeReportPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/minigames/maze/MazePosition.h"
#include "game/minigames/maze/MazeReportManager.h"
#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/Swipe.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cid {
namespace {

// How far off a step's line a maze point may lie and still stop the avatar.
constexpr float kLineTolerance = 0.25f;
// Shares of a step at or below this are the point the avatar is leaving.
constexpr float kLeavingShare = 1e-4f;

}  // namespace

CID_REGISTER_COMPONENT(MazeReportPlayer);

void MazeReportPlayer::DeclareFields(FieldSet<MazeReportPlayer>& f) {
    f.Add("pointLightTemplate", &MazeReportPlayer::pointLightTemplate)
        .Add("currentObjective", &MazeReportPlayer::currentObjective)
        .Add("turnLeft", &MazeReportPlayer::turnLeft)
        .Add("turnRight", &MazeReportPlayer::turnRight)
        .Add("turnForward", &MazeReportPlayer::turnForward)
        .Add("turnBack", &MazeReportPlayer::turnBack)
        .Add("speed", &MazeReportPlayer::speed)
        .Add("touchSensitive", &MazeReportPlayer::touchSensitive);
}

void MazeReportPlayer::Start() {
    audio = Handle<AudioManager>(world().FindObjectOfType<AudioManager>());
    if (GameObject* panel = world().FindWithTag("Tutorial")) tutorial = Handle<GameObject>(*panel);
    if (GameObject* manager = world().FindWithTag("GameManager"))
        mazeReportManager = Handle<MazeReportManager>(manager->GetComponent<MazeReportManager>());
    rigidbody = Handle<Rigidbody>(GetComponent<Rigidbody>());
    animator = Handle<Animator>(GetComponent<Animator>());
    // The points are gathered once, so one added to the scene later is no stop for
    // FirstPointAlong.
    std::vector<GameObject*> found;
    world().FindGameObjectsWithTag("MazePosition", found);
    points_.clear();
    for (GameObject* o : found) points_.emplace_back(*o);
    newPosition = {0, 0, 1};
    // Comes after the manager is found, as it works through it. Only the arrows go: the turn flags
    // keep their values and decide which first swipe is taken.
    HideArrows();
}

void MazeReportPlayer::Update() {
    // A tutorial panel that is gone counts as closed.
    if (const GameObject* panel = tutorial.get(); panel && panel->activeInHierarchy()) return;
    const MazeReportManager* manager = mazeReportManager.get();
    const Input& input = InputModule::Get(world());
    // The isMoving test keeps the avatar from turning between two points, where no corridor flags
    // apply. A missing manager counts as a play still running.
    if (input.touchCount() == 1 && !isMoving && !(manager && manager->finished())) {
        ReadSwipe(input.GetTouch(0));
        // True only when this very swipe began a walk, so the direction is not zero and the avatar
        // can face along it.
        if (isMoving) transform().SetRotation(LookRotation(newPosition));
    }
    if (Animator* a = animator.get()) a->SetFloat("Speed_f", isMoving ? speed : 0.0f);
}

void MazeReportPlayer::ReadSwipe(const Touch& touch) {
    // Clears the direction in the other phases of a touch. A later swipe towards a closed corridor
    // sets nothing, finds it still zero below and starts no walk.
    if (touch.phase != TouchPhase::Moved) {
        newPosition = glm::vec3(0.0f);
        return;
    }
    const Swipe swipe = Swipe::Read(touch, touchSensitive);
    switch (swipe.direction) {
        case SwipeDirection::None: return;
        case SwipeDirection::Right:
            if (turnRight) newPosition = {1, 0, 0};
            break;
        case SwipeDirection::Left:
            if (turnLeft) newPosition = {-1, 0, 0};
            break;
        case SwipeDirection::Up:
            if (turnForward) newPosition = {0, 0, 1};
            break;
        case SwipeDirection::Down:
            if (turnBack) newPosition = {0, 0, -1};
            break;
    }
    if (newPosition == glm::vec3(0.0f)) return;
    // With speed 10, a swipe read in a frame of 1/60 s gives about 0.167 units per physics step;
    // one read in a frame of 0.1 s is held to 1/30 s and gives about 0.333.
    isMoving = true;
    // A slow frame must not make the avatar run the maze at many times its speed.
    newPosition *= std::min(world().time().deltaTime, kLongestSwipeFrame) * speed;
}

void MazeReportPlayer::FixedUpdate() {
    if (!isMoving) return;
    Rigidbody* body = rigidbody.get();
    if (!body) return;
    const glm::vec3 from = body->position();
    // A step of 0.333 with a point 0.2 ahead gives a share of about 0.6, so the body lands level
    // with the point instead of passing it. With no point in reach the share is 0 and the whole
    // step is taken.
    const float share = FirstPointAlong(from, newPosition);
    body->MovePosition(from + newPosition * (share > 0 ? share : 1.0f));
}

float MazeReportPlayer::FirstPointAlong(const glm::vec3& from, const glm::vec3& step) const {
    const glm::vec2 along(step.x, step.z);
    const float length2 = glm::dot(along, along);
    // A zero step would divide by zero below.
    if (length2 == 0) return 0;
    float best = 0;
    for (const Handle<GameObject>& handle : points_) {
        const GameObject* point = handle.get();
        if (!point || !point->activeInHierarchy()) continue;
        const glm::vec3 c = point->transform().position();
        const glm::vec2 offset(c.x - from.x, c.z - from.z);
        const float share = glm::dot(offset, along) / length2;
        // Drops points behind, beyond this step, or underfoot. Without the lower bound, a rounding
        // error could make the point being left the nearest stop and hold the avatar there.
        if (share <= kLeavingShare || share > 1) continue;
        if (glm::length(offset - along * share) > kLineTolerance) continue;
        if (best == 0 || share < best) best = share;
    }
    return best;
}

void MazeReportPlayer::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("MazePosition")) Arrive(other.gameObject());
}

// Ends the walk and puts the avatar exactly on the point, taking out any sideways offset the line
// tolerance let through. The old light is removed before the new one is placed, because removing
// it is what makes it available for reuse.
void MazeReportPlayer::Arrive(GameObject& point) {
    isMoving = false;
    newPosition = glm::vec3(0.0f);
    if (AudioManager* sound = audio.get()) sound->Play("EnterPosition");
    const glm::vec3 at = point.transform().position();
    transform().SetPosition(at);
    RemovePointLight();
    PlacePointLight({at.x, kPointLightHeight, at.z});
    // A point without this component leaves the flags of the point before in force.
    if (const MazePosition* open = point.GetComponent<MazePosition>()) {
        turnLeft = open->turnLeft;
        turnRight = open->turnRight;
        turnForward = open->turnForward;
        turnBack = open->turnBack;
    }
    if (MazeReportManager* manager = mazeReportManager.get())
        manager->UpdateArrows(turnForward, turnBack, turnLeft, turnRight);
}

// The turn flags keep the values of the point left behind, but they are not consulted until the
// next arrival, as isMoving blocks swipes.
void MazeReportPlayer::OnTriggerExit(Collider&) {
    if (MazeReportManager* manager = mazeReportManager.get()) manager->UpdateStepsCount();
    RemovePointLight();
    HideArrows();
}

void MazeReportPlayer::HideArrows() {
    if (MazeReportManager* manager = mazeReportManager.get()) manager->UpdateArrows(false, false, false, false);
}

void MazeReportPlayer::PlacePointLight(const glm::vec3& at) {
    // The light taken off the last point is lit again here rather than made anew, so a
    // walk through the maze makes no copies after the first.
    GameObject* light = spareLight_.get();
    if (light) {
        light->transform().SetPositionAndRotation(at, glm::quat(1, 0, 0, 0));
        light->SetActive(true);
    } else if (pointLightTemplate) {
        light = Instantiate(world(), *pointLightTemplate, at, glm::quat(1, 0, 0, 0));
    }
    // The light is held by pointLight while shown and by spareLight_ while hidden, not by both.
    spareLight_ = {};
    pointLight = light ? Handle<GameObject>(*light) : Handle<GameObject>();
}

// Runs on leaving a point and again on arriving at the next. The second call finds pointLight
// empty and leaves the spare alone.
void MazeReportPlayer::RemovePointLight() {
    if (GameObject* light = pointLight.get()) {
        light->SetActive(false);
        spareLight_ = pointLight;
    }
    pointLight = {};
}

}  // namespace cid
