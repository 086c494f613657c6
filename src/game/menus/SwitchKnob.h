#pragma once
// Where the knob of an on/off switch sits: at the right end of its track when on, at
// the left end when off, vertically centred.

#include <glm/vec2.hpp>

namespace cid {

class RectTransform;

struct SwitchKnob {
    glm::vec2 onPosition{1, 0.5f};
    glm::vec2 offPosition{0, 0.5f};

    void Place(RectTransform* knob, bool on) const;
};

}  // namespace cid
