#pragma once
// Test helpers: a behaviour that writes every trigger hook it hears to a shared log,
// and small scenes of zones, balls and walls.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cid::test {

class TriggerProbe : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider& other) {
        if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

inline TriggerProbe& Probe(GameObject& o, std::vector<std::string>& log) {
    auto& p = o.AddComponent<TriggerProbe>();
    p.log = &log;
    return p;
}

// A trigger box without a body.
inline GameObject& Zone(World& world, const char* name, glm::vec3 at, glm::vec3 size = glm::vec3(2.0f)) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
}

// A solid sphere of radius 0.25 on a rigid body.
inline GameObject& Ball(World& world, const char* name, glm::vec3 at, float radius = 0.25f) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
}

// A solid box without a body.
inline GameObject& Wall(World& world, const char* name, glm::vec3 at, glm::vec3 size) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

// One frame holding exactly one physics step.
inline constexpr double kStep = 0.02;

}  // namespace cid::test
