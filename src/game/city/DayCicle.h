#pragma once
// The sun of the city: every `cicleRate` seconds its light dims (at dusk) or brightens
// a little, turning back past `minIntensity` and `maxIntensity`. The street lamps (the
// objects tagged "NightLight" when the scene starts) light at 0.6 or less and go out
// above it. The sun turns about the vertical axis: smoothly by `rotationIncrease`
// degrees every `rotationRate` seconds, or else by 25 degrees at each step while it is
// nearly dark. A rate of 0 or less takes one step per frame.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class Light;

class DayCicle : public Behaviour {
public:
    static constexpr const char* kLampTag = "NightLight";
    static constexpr float kStep = 0.05f;
    static constexpr float kLampsOnBelow = 0.6f;
    static constexpr float kDarkBelow = 0.1f;
    static constexpr float kDarkTurn = 25;

    float cicleRate = 10;
    float rotationRate = 1;
    float maxIntensity = 1.2f;
    float minIntensity = 0.2f;
    float lightRate = 0.05f;
    float rotationIncrease = 0.05f;
    bool SmoothRotation = false;
    float yRotation = 0;
    bool dusk = true;
    bool lightsOn = true;
    Handle<Light> light;
    std::vector<Handle<GameObject>> lampLights;

    void Awake() override;
    void Start() override;
    // One light step: what the light routine does every `cicleRate` seconds.
    void Step();

    static void DeclareFields(FieldSet<DayCicle>& f);

private:
    Routine LightRoutine();
    Routine TurnRoutine();
    void Turn();
    void SetLamps(bool on);
};

}  // namespace cid
