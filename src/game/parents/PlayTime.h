#pragma once
// How long the game has been played on this device, in seconds, kept with the stored
// settings ("secondsPlayed"). The clock on the "Dialogue Manager" adds the unscaled
// frame time (a paused game is still time in front of the screen) and stores it once a
// minute and when it goes.

#include "platform/core/Behaviour.h"

namespace cid {

class PlayTime : public Behaviour {
public:
    static constexpr const char* kKey = "secondsPlayed";
    static constexpr double kStoreEvery = 60;

    static double Seconds();

    void Update() override;
    void OnDestroy() override;

private:
    void Store();
    double unstored_ = 0;
};

}  // namespace cid
