#pragma once
// A behaviour that writes each hook it receives, labelled with its object's name,
// into a shared log, for order tests.

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace cid::test {

class HookRecorder : public Behaviour {
public:
    static std::vector<std::string>& Log();

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { Log().push_back(name() + "." + hook); }
};

// Steps `frames` frames of 1/60 s.
inline void StepFrames(World& world, int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
}

}  // namespace cid::test
