/*
 * Lets the player reach the objectives in sequence. Entering the trigger compares order with the
 * player's currentObjective: a mismatch only plays a sound, a match moves the player on and
 * removes this objective, and the final one calls Victory instead.
 */
#include "game/minigames/maze/MazeObjectives.h"

#include "game/audio/AudioManager.h"
#include "game/minigames/maze/MazeReportManager.h"
#include "game/minigames/maze/MazeReportPlayer.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(MazeObjectives);

void MazeObjectives::DeclareFields(FieldSet<MazeObjectives>& f) {
    f.Add("description", &MazeObjectives::description)
        .Add("order", &MazeObjectives::order)
        .Add("icon", &MazeObjectives::icon)
        .Add("finalObjective", &MazeObjectives::finalObjective);
}

void MazeObjectives::Start() {
    if (GameObject* manager = world().FindWithTag("GameManager"))
        gameManager = Handle<MazeReportManager>(manager->GetComponent<MazeReportManager>());
    audio = Handle<AudioManager>(world().FindObjectOfType<AudioManager>());
}

void MazeObjectives::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    MazeReportPlayer* player = other.gameObject().GetComponent<MazeReportPlayer>();
    if (!player || reached_) return;
    MazeReportManager* manager = gameManager.get();
    if (manager && manager->finished()) return;
    AudioManager* sound = audio.get();
    if (player->currentObjective != order) {
        if (sound) sound->Play("WrongObjective");
        return;
    }
    if (sound) sound->Play("RightObjective");
    if (finalObjective) {
        if (manager) manager->Victory();
        return;
    }
    // Set before the counter moves, so a second player collider cannot raise it twice for one
    // objective. A player at 2 who meets order 2 goes on to 3, and only objectives of order 3 then
    // match.
    reached_ = true;
    ++player->currentObjective;
    // The manager receives a reference to this object, so it is told before Destroy.
    if (manager) manager->RemoveObjective(gameObject());
    world().Destroy(gameObject());
}

}  // namespace cid
