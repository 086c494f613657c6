/*
 * Awake records where the content placed the element, and Apply writes back either that placement
 * or its mirror image whenever the settings version differs from the one last applied. Both
 * results are worked out from the recorded values, so changing sides and back restores the
 * placement exactly.
 */
#include "game/access/JoystickSide.h"

#include "game/access/AccessSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace cid {

CID_REGISTER_COMPONENT(JoystickSide);

void JoystickSide::Awake() {
    const RectTransform* r = gameObject().GetComponent<RectTransform>();
    if (!r) return;
    anchorMin_ = r->anchorMin();
    anchorMax_ = r->anchorMax();
    pivot_ = r->pivot();
    position_ = r->anchoredPosition();
    placed_ = true;
}

void JoystickSide::LateUpdate() {
    if (applied_ != AccessSettings::Version()) Apply();
}

void JoystickSide::Apply() {
    applied_ = AccessSettings::Version();
    RectTransform* r = gameObject().GetComponent<RectTransform>();
    if (!placed_ || !r) return;
    if (!AccessSettings::JoystickOnRight()) {
        r->SetAnchors(anchorMin_, anchorMax_);
        r->SetPivot(pivot_);
        r->SetAnchoredPosition(position_);
        return;
    }
    // Mirroring swaps the two edges, so the new minimum comes from the old maximum: x anchors 0.1
    // and 0.3 become 0.7 and 0.9.
    r->SetAnchors({1 - anchorMax_.x, anchorMin_.y}, {1 - anchorMin_.x, anchorMax_.y});
    r->SetPivot({1 - pivot_.x, pivot_.y});
    r->SetAnchoredPosition({-position_.x, position_.y});
}

}  // namespace cid
