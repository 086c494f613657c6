#pragma once
// Keeps a panel on a screen overlay whole on screen: when the panel, as content sized
// it, is larger than the screen (larger letters enlarge the whole interface, a wide
// phone has little height), it is drawn smaller, by its own scale, just enough to fit
// with a small margin; it is drawn at its own size again once there is room.

#include "platform/core/Behaviour.h"

namespace cid {

class ShrinkToFit : public Behaviour {
public:
    static constexpr float kMargin = 0.96f;  // of the screen's width and height

    void LateUpdate() override;
};

}  // namespace cid
