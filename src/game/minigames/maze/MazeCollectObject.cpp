/*
 * Reports a coin or the bear to the maze manager when the player's collider enters, then destroys
 * itself. The object's own tag picks the outcome: anything but PrimaryObjective counts as a coin.
 */
#include "game/minigames/maze/MazeCollectObject.h"

#include "game/audio/AudioManager.h"
#include "game/minigames/maze/MazeManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace cid {

CID_REGISTER_COMPONENT(MazeCollectObject);

void MazeCollectObject::Start() {
    if (GameObject* manager = world().FindWithTag("GameManager"))
        mazeManager = Handle<MazeManager>(manager->GetComponent<MazeManager>());
}

void MazeCollectObject::OnTriggerEnter(Collider& other) {
    if (collected_ || !other.CompareTag("Player")) return;
    MazeManager* manager = mazeManager.get();
    // A finished play leaves the object in place, so pickups add nothing to a count already paid
    // out.
    if (manager && manager->finished()) return;
    collected_ = true;
    if (CompareTag("PrimaryObjective")) {
        if (manager) manager->Victory();
    } else {
        if (manager) manager->updateCoins();
        if (AudioManager* audio = world().FindObjectOfType<AudioManager>()) audio->Play("Coin");
    }
    world().Destroy(gameObject());
}

}  // namespace cid
