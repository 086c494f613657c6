#pragma once
// A trigger zone that says who comes in and who goes out.

#include "platform/core/Behaviour.h"

namespace cid {

class DemoZone : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace cid
