#pragma once
// The runner of the remedy run. It never advances along the track: the track comes
// towards it. A sideways swipe moves it one lane left or right, an upward swipe makes it
// jump until it meets a "Scenario" trigger (or has risen for kMaxRise seconds), and it
// falls back at fallSpeed. Remedies ("Coin") count towards the win, extra lives
// ("Health") give a life up to 5, obstacles ("Lethal") take one, put the track back to
// its starting speed and make the runner ignore contacts for 0.1 s and a frame.
//
// Lanes are -1, 0 and 1, at x = -horizontalLimits, 0 and +horizontalLimits. While the
// tutorial panel (tagged "Tutorial") is shown the runner reads no swipes and a jump
// does not rise; a scene without one plays at once. Once the run is won or lost every
// contact is ignored.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class Animator;
class AudioManager;
class CharacterController;
class RemedyRunManager;
class scenarioMovement;

class PlayerMedicineRun : public Behaviour {
public:
    static constexpr int kMaxPickupLives = 5;
    static constexpr float kInvincibleSeconds = 0.1f;
    // A jump that meets no "Scenario" trigger stops rising after this long.
    static constexpr float kMaxRise = 2;
    // A lane change held back by a wall for this many physics steps gives up.
    static constexpr int kStalledSteps = 30;

    int maxLife = 5;
    int currentLane = 0;
    int currentLife = 0;
    int remedies = 0;
    float currentSpeed = 10;  // sideways speed of a lane change, units per second
    float jumpHeight = 6;     // upward speed of a jump, units per second
    float fallSpeed = 6;      // downward speed back to the ground, units per second
    bool jumping = false;
    bool isMoving = false;
    bool invincible = false;
    float invincibleTimer = 0;
    Handle<GameObject> enviroment;
    Handle<GameObject> enviroment2;
    Handle<RemedyRunManager> uiManager;
    Handle<scenarioMovement> movement;
    Handle<scenarioMovement> movement2;
    Handle<CharacterController> controller;
    Handle<Animator> animator;
    glm::vec3 horizontalTargetPosition{0.0f};
    Handle<GameObject> tutorial;
    Handle<AudioManager> audio;
    float horizontalLimits = 4.5f;
    float touchSensitive = 1;  // swipe threshold in pixels per frame

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<PlayerMedicineRun>& f);

private:
    void ReadSwipe();
    void StartJump();
    void EndJump();
    void ChangeLane(int direction);
    Routine LaneChange(int direction);
    Routine Blinking(float time);
    void Play(const char* sound);
    void Hide(Collider& pickup);
    void Hit();
    bool RunOver() const;

    float risen_ = 0;  // seconds the current jump has been rising
};

}  // namespace cid
