/*
 * Moves a switch's knob by setting its anchors and its pivot to one shared point.
 */
#include "game/menus/SwitchKnob.h"

#include "platform/ui/RectTransform.h"

namespace cid {

void SwitchKnob::Place(RectTransform* knob, bool on) const {
    if (!knob) return;
    const glm::vec2 point = on ? onPosition : offPosition;
    knob->SetAnchors(point, point);
    knob->SetPivot(point);
}

}  // namespace cid
