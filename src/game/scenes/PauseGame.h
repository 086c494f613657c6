#pragma once
// On a pause panel: game time stands still while the panel is shown. Hiding it always
// brings the time scale back to 1, whatever it was before.

#include "platform/core/Behaviour.h"

namespace cid {

class PauseGame : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cid
