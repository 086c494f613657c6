/*
 * Awake collects the sun's light and the lamps, which Start needs to set the lamps right before it
 * starts the routines. LightRoutine drives Step, which moves the brightness and switches the
 * lamps. The heading is kept in yRotation and written by Turn, called from TurnRoutine when
 * SmoothRotation is set at the start, and otherwise from Step in the dark.
 */
#include "game/city/DayCicle.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace cid {

CID_REGISTER_COMPONENT(DayCicle);

void DayCicle::DeclareFields(FieldSet<DayCicle>& f) {
    f.Add("cicleRate", &DayCicle::cicleRate)
        .Add("rotationRate", &DayCicle::rotationRate)
        .Add("maxIntensity", &DayCicle::maxIntensity)
        .Add("minIntensity", &DayCicle::minIntensity)
        .Add("lightRate", &DayCicle::lightRate)
        .Add("rotationIncrease", &DayCicle::rotationIncrease)
        .Add("SmoothRotation", &DayCicle::SmoothRotation)
        .Add("dusk", &DayCicle::dusk)
        .Add("lightsOn", &DayCicle::lightsOn);
}

void DayCicle::Awake() {
    light = Handle<Light>(GetComponent<Light>());
    std::vector<GameObject*> lamps;
    world().FindGameObjectsWithTag(kLampTag, lamps);
    lampLights.clear();
    lampLights.reserve(lamps.size());
    for (GameObject* lamp : lamps) lampLights.emplace_back(*lamp);
}

void DayCicle::Start() {
    yRotation = transform().localEulerAngles().y;
    // The lamps agree with the sun from the first frame, not from the cycle's first
    // step, seconds later: a lamp left on by the scene would light the ground by day.
    if (const Light* sun = light.get()) SetLamps(sun->intensity <= kLampsOnBelow);
    StartCoroutine(LightRoutine());
    if (SmoothRotation) StartCoroutine(TurnRoutine());
}

Routine DayCicle::LightRoutine() {
    for (;;) {
        co_await WaitForSeconds(cicleRate);
        Step();
    }
}

Routine DayCicle::TurnRoutine() {
    for (;;) {
        co_await WaitForSeconds(rotationRate);
        yRotation += rotationIncrease;
        Turn();
        // Wrapped after Turn has used the value. What exceeds 360, less than one increment, is
        // dropped.
        if (yRotation >= 360) yRotation = 0;
    }
}

void DayCicle::Step() {
    Light* sun = light.get();
    if (!sun) return;
    const float target = dusk ? sun->intensity - kStep : sun->intensity + kStep;
    // The target is tested, not the brightness itself, so with a minimum of 0.2 dimming turns
    // round once the light is below 0.25. The step in progress still moves towards the old target.
    if (dusk && target < minIntensity) dusk = false;
    else if (!dusk && target > maxIntensity) dusk = true;
    // Only a share of the way to the target is taken: with lightRate 0.05 a step changes the light
    // by 0.05 * 0.05 = 0.0025, so going from 1.2 to 0.6 takes about 240 steps.
    sun->intensity += (target - sun->intensity) * lightRate;
    // Checking lightsOn as well means the lamps are switched when the threshold is crossed, not at
    // each step.
    if (sun->intensity <= kLampsOnBelow && !lightsOn) SetLamps(true);
    else if (sun->intensity > kLampsOnBelow && lightsOn) SetLamps(false);
    if (!SmoothRotation && sun->intensity < kDarkBelow) {
        yRotation += kDarkTurn;
        Turn();
        // The excess is kept: 350 plus 25 is shown as 375 and carried on as 15.
        if (yRotation >= 360) yRotation -= 360;
    }
}

void DayCicle::Turn() {
    const glm::vec3 angles = transform().localEulerAngles();
    transform().SetLocalEulerAngles({angles.x, yRotation, angles.z});
}

void DayCicle::SetLamps(bool on) {
    lightsOn = on;
    for (const Handle<GameObject>& lamp : lampLights)
        if (GameObject* object = lamp.get()) object->SetActive(on);
}

}  // namespace cid
