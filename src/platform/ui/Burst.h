#pragma once
// A short burst on the interface (a level won): each time its object is shown it swells
// from `startScale` to `endScale` over `seconds` of unscaled time while its graphics
// fade out, then hides itself. Showing it again starts it over.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Graphic;

class Burst : public Behaviour {
public:
    float seconds = 0.8f;
    float startScale = 0.6f;
    float endScale = 1.4f;

    void OnEnable() override;
    void Update() override;

    // How far it has got, 0..1.
    float progress() const { return elapsed_ / (seconds > 0 ? seconds : 1.0f); }

    static void DeclareFields(FieldSet<Burst>& f);

private:
    void Apply(float t);

    float elapsed_ = 0;
    // The graphics under it with their own opacity, taken the first time it shows.
    std::vector<Handle<Graphic>> graphics_;
    std::vector<float> alphas_;
};

}  // namespace cid
