#pragma once
// A coin (tagged "Coin") or the teddy bear (tagged "PrimaryObjective") of the rescue
// maze. The avatar walking in picks it up once: the bear wins the game, a coin counts
// and plays "Coin"; either way it goes. A finished play picks up nothing more.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class MazeManager;

class MazeCollectObject : public Behaviour {
public:
    Handle<MazeManager> mazeManager;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // A second collider of the avatar in the same step finds it already taken.
    bool collected_ = false;
};

}  // namespace cid
