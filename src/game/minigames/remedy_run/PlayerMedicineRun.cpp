/*
 * Controls the runner by swipes and settles what it runs into. Update reads swipes and moves the
 * body up or down, while a lane change runs as a coroutine over several frames, with isMoving
 * shutting out new swipes until it ends. Trigger volumes add remedies and lives, end a jump or
 * cause a hit. A hit restarts the speed of both track sections, then leads either to game over or
 * to a spell of invincibility. Counts and lives go on to the manager for display.
 */
#include "game/minigames/remedy_run/PlayerMedicineRun.h"

#include <cmath>

#include "game/SceneNames.h"
#include "game/audio/AudioManager.h"
#include "game/minigames/remedy_run/RemedyRunManager.h"
#include "game/minigames/remedy_run/scenarioMovement.h"
#include "platform/animation/Animator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/input/Swipe.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(PlayerMedicineRun);

void PlayerMedicineRun::DeclareFields(FieldSet<PlayerMedicineRun>& f) {
    f.Add("maxLife", &PlayerMedicineRun::maxLife)
        .Add("currentSpeed", &PlayerMedicineRun::currentSpeed)
        .Add("jumpHeight", &PlayerMedicineRun::jumpHeight)
        .Add("fallSpeed", &PlayerMedicineRun::fallSpeed)
        .Add("invincibleTimer", &PlayerMedicineRun::invincibleTimer)
        .Add("horizontalLimits", &PlayerMedicineRun::horizontalLimits)
        .Add("touchSensitive", &PlayerMedicineRun::touchSensitive);
    f.Find("audio", &PlayerMedicineRun::audio, ByType(), LookupWhen::FirstFrame, Need::Optional)
        .Find("uiManager", &PlayerMedicineRun::uiManager, ByType(), LookupWhen::FirstFrame)
        .Find("tutorial", &PlayerMedicineRun::tutorial, ByTag(names::kTutorialTag), LookupWhen::FirstFrame,
              Need::Optional)
        .Find("enviroment", &PlayerMedicineRun::enviroment, ByName(names::kEnviroment), LookupWhen::FirstFrame)
        .Find("enviroment2", &PlayerMedicineRun::enviroment2, ByName(names::kEnviroment2), LookupWhen::FirstFrame);
}

namespace {

// A section that is absent or has no mover gives an empty handle, which Hit skips.
Handle<scenarioMovement> MoverOf(const Handle<GameObject>& section) {
    const GameObject* o = section.get();
    return Handle<scenarioMovement>(o ? o->GetComponent<scenarioMovement>() : nullptr);
}

}  // namespace

void PlayerMedicineRun::Start() {
    controller = Handle<CharacterController>(GetComponent<CharacterController>());
    animator = Handle<Animator>(GetComponent<Animator>());
    // Relies on the sections having been looked up already, as the fields declare for the first
    // frame.
    movement = MoverOf(enviroment);
    movement2 = MoverOf(enviroment2);
    currentLife = maxLife;
    if (Animator* a = animator.get()) {
        a->SetFloat("Speed_f", 1);
        a->SetBool("Run_b", true);
    }
}

void PlayerMedicineRun::Update() {
    if (const GameObject* panel = tutorial.get(); panel && panel->activeInHierarchy()) return;
    ReadSwipe();
    CharacterController* body = controller.get();
    const float dt = world().time().deltaTime;
    if (jumping) {
        // jumpHeight acts as a speed: a value of 10 lifts the runner 2.5 units in 0.25 s. The rise
        // lasts until kMaxRise seconds or until a "Scenario" volume ends it.
        if (body) body->Move({0, jumpHeight * dt, 0});
        risen_ += dt;
        if (risen_ >= kMaxRise) EndJump();
    } else if (body && !body->isGrounded() && fallSpeed > 0) {
        // The fall has a constant speed, with no build-up, and stops once the controller reports
        // ground.
        body->Move({0, -fallSpeed * dt, 0});
    }
}

void PlayerMedicineRun::ReadSwipe() {
    // Shuts out jumps as well as lane changes while the runner moves sideways. A jump does not
    // shut out a lane change.
    if (isMoving) return;
    const Swipe swipe = Swipe::Read(InputModule::Get(world()), touchSensitive);
    switch (swipe.direction) {
        case SwipeDirection::Right:
            if (currentLane != 1) ChangeLane(1);
            break;
        case SwipeDirection::Left:
            if (currentLane != -1) ChangeLane(-1);
            break;
        case SwipeDirection::Up:
            if (!jumping) StartJump();
            break;
        case SwipeDirection::Down:
        case SwipeDirection::None:
            break;
    }
}

void PlayerMedicineRun::StartJump() {
    Play("Jump");
    if (Animator* a = animator.get()) a->SetBool("Jump_b", true);
    jumping = true;
    risen_ = 0;
}

void PlayerMedicineRun::EndJump() {
    jumping = false;
    if (Animator* a = animator.get()) a->SetBool("Jump_b", false);
}

// Lanes are -1, 0 and 1, and ReadSwipe has already refused a step beyond them. With
// horizontalLimits at 4.6, going right from lane 0 aims at x 4.6, and going left from lane 1 aims
// at 0. The target is set before the coroutine starts because the coroutine reads it.
void PlayerMedicineRun::ChangeLane(int direction) {
    isMoving = true;
    currentLane += direction;
    const float targetX = currentLane == -1 ? -horizontalLimits : currentLane == 1 ? horizontalLimits : 0.0f;
    horizontalTargetPosition = {targetX, 0, 0};
    StartCoroutine(LaneChange(direction));
}

// Moves sideways a little each frame until x passes the target or stops changing. Both ways out
// clear isMoving; without that, no further swipe would be read.
Routine PlayerMedicineRun::LaneChange(int direction) {
    const float targetX = horizontalTargetPosition.x;
    const auto& time = world().time();
    float lastX = transform().position().x;
    std::uint64_t progressStep = time.fixedStepCount;
    for (;;) {
        if (CharacterController* body = controller.get()) {
            body->Move({static_cast<float>(direction) * currentSpeed * time.deltaTime, 0, 0});
        } else {
            transform().Translate({static_cast<float>(direction) * currentSpeed * time.deltaTime, 0, 0});
        }
        const float x = transform().position().x;
        // The move ends on the first frame strictly past the target, so the runner comes to rest
        // up to one frame's movement beyond it.
        if (direction < 0 ? x < targetX : x > targetX) break;
        // Any change in x restarts the stall count, which runs in physics steps so that a high
        // frame rate does not shorten it. On a stall the lane follows from x: with limits of 4.6,
        // an x of 2 gives lane 0, as 4 is below 4.6, and an x of 2.5 gives lane 1.
        if (x != lastX) {
            lastX = x;
            progressStep = time.fixedStepCount;
        } else if (time.fixedStepCount - progressStep >= kStalledSteps) {
            // Held back by a wall: the runner stays in the lane it is nearest to.
            currentLane = std::abs(x) * 2 < horizontalLimits ? 0 : (x < 0 ? -1 : 1);
            break;
        }
        co_await NextFrame();
    }
    isMoving = false;
}

void PlayerMedicineRun::OnTriggerEnter(Collider& other) {
    // Pickups are passed over too while the runner is invincible, not just hits.
    if (invincible || RunOver()) return;
    if (other.CompareTag("Coin")) {
        Play("Coin");
        ++remedies;
        if (RemedyRunManager* m = uiManager.get()) m->UpdateRemedyCount(remedies);
        Hide(other);
    }
    // Health counts only for a living runner below kMaxPickupLives; at that number the pickup
    // stays where it is.
    if (other.CompareTag("Health") && currentLife >= 1 && currentLife < kMaxPickupLives) {
        Play("Levelup");
        ++currentLife;
        Log::Info(std::to_string(currentLife));
        if (RemedyRunManager* m = uiManager.get()) m->UpdateLives(currentLife);
        Hide(other);
    }
    if (other.CompareTag("Scenario")) EndJump();
    if (other.CompareTag("Lethal")) Hit();
}

void PlayerMedicineRun::Hit() {
    Play("Bump");
    --currentLife;
    if (RemedyRunManager* m = uiManager.get()) m->UpdateLives(currentLife);
    // Both sections restart together, whether or not the hit was the last.
    if (scenarioMovement* m = movement.get()) m->RestartSpeed();
    if (scenarioMovement* m = movement2.get()) m->RestartSpeed();
    if (currentLife <= 0) {
        if (Animator* a = animator.get()) {
            a->SetInteger("DeathType_int", 1);
            a->SetBool("Death_b", true);
        }
        if (RemedyRunManager* m = uiManager.get()) m->GameOver();
    } else {
        StartCoroutine(Blinking(invincibleTimer));
    }
}

// The wait lasts kInvincibleSeconds whatever `time` holds. Only the sign of `time` matters: at
// zero or above invincibility ends one frame after the wait, and below zero it stays on.
Routine PlayerMedicineRun::Blinking(float time) {
    invincible = true;
    co_await WaitForSeconds(kInvincibleSeconds);
    if (time >= 0) {
        co_await NextFrame();
        invincible = false;
    }
}

// Without a manager the run counts as still going.
bool PlayerMedicineRun::RunOver() const {
    const RemedyRunManager* m = uiManager.get();
    return m && m->finished();
}

// The collider sits on a child of the pickup, so hiding the parent takes the whole object away. It
// is hidden rather than destroyed, which lets Barrier show its remedies again. A collider without
// a parent is left as it is.
void PlayerMedicineRun::Hide(Collider& pickup) {
    if (Transform* parent = pickup.transform().parent()) parent->gameObject().SetActive(false);
}

void PlayerMedicineRun::Play(const char* sound) {
    if (AudioManager* a = audio.get()) a->Play(sound);
}

}  // namespace cid
