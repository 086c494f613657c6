#pragma once
// One leak of the water box: every 0.6 s it lowers the gauge "Water Level" by
// `waterLossRate` thousandths of a full tank, and ends the game when it finds the
// gauge empty (below 0.001). Plugging lowers the rate step by step, below zero too (a
// negative rate fills the tank); the end of the countdown stops it, even for a leak
// made in that same frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class Image;
class WaterBoxManager;

class WaterSplatterBehaviour : public Behaviour {
public:
    static constexpr float kEmpty = 0.001f;
    static constexpr float kDrainInterval = 0.6f;

    Handle<Image> waterLevel;
    Handle<WaterBoxManager> gameManager;
    int waterLossRate = 6;

    void DecreaseWaterLoss() { --waterLossRate; }
    void AnulateWaterLoss() { waterLossRate = 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<WaterSplatterBehaviour>& f);

private:
    Routine Drain();
};

}  // namespace cid
