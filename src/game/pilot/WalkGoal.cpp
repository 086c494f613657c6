/*
 * Turns a walk's target object into a point to head for and a test of whether a ground point
 * counts as arrived. The constructor picks one of two tests: plain distance to the object's
 * position, or being inside its first usable trigger collider. The test is stored as a closure and
 * called later with candidate ground points, so it keeps handles and copied numbers, not
 * references to the constructor's arguments.
 */
#include "game/pilot/WalkGoal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/player/PlayerControllerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace cid {
namespace {

// How far the avatar's body must reach into a trigger volume to touch it.
constexpr float kTouch = 0.05f;

bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Is the ground point `at` within `grow` units of the volume, as it is placed now?
bool Within(const Collider& c, glm::vec2 at, float grow) {
    // The shape is fetched on each call, so a volume that has moved or turned since the walk began
    // is tested where it stands now.
    const ColliderGeometry shape = c.WorldGeometry();
    const glm::vec3 middle = c.worldCenter();
    if (shape.kind == ColliderGeometry::Kind::Sphere || (shape.kind == ColliderGeometry::Kind::Capsule && shape.axis == 1))
        return glm::distance(at, glm::vec2(middle.x, middle.z)) < shape.radius + grow;
    // A box in its own axes.
    const glm::vec3 local = glm::inverse(c.transform().rotation()) * (glm::vec3(at.x, middle.y, at.y) - middle);
    // Growing each half extent by `grow` also lengthens the corners: a half width of 1 with grow
    // 0.35 accepts offsets below 1.35 on both axes at once.
    const glm::vec3 half = shape.halfExtents + grow;
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

}  // namespace

WalkGoal::WalkGoal(const GameObject& avatar, const GameObject& target, float near) {
    const glm::vec3 p = target.transform().position();
    aim_ = {p.x, p.z};
    const Collider* trigger = nullptr;
    // A positive `near` skips the trigger search altogether, so the distance test wins even for an
    // object that has a trigger.
    if (near <= 0) {
        std::vector<Collider*> colliders;
        target.GetComponentsInChildren(colliders);
        for (const Collider* c : colliders)
            if (c->isTrigger() && c->isActiveAndEnabled() && IsUnder(c->gameObject(), target)) {
                trigger = c;
                break;
            }
    }
    if (!trigger) {
        const glm::vec2 goal = aim_;
        const float distance = near > 0 ? near : kNear;
        arrival_ = [goal, distance](glm::vec2 at) { return glm::distance(at, goal) <= distance; };
        return;
    }
    float body = 0;
    std::vector<Collider*> own;
    avatar.GetComponents(own);
    for (const Collider* c : own)
        if (!c->isTrigger()) body = std::max(body, c->bounds().extents.x);
    // The centre may stay outside the volume by the body's half width less the required overlap: a
    // body of 0.4 gives 0.35. A body thinner than kTouch gives 0, not a negative growth.
    const float touch = std::max(0.0f, body - kTouch);
    const glm::vec3 middle = trigger->worldCenter();
    aim_ = {middle.x, middle.z};
    const Handle<Collider> volume(*trigger);
    const Handle<PlayerControllerScript> walker(avatar.GetComponent<PlayerControllerScript>());
    arrival_ = [volume, walker, touch](glm::vec2 at) {
        // Once the collider is gone the test answers false for every point.
        const Collider* c = volume.get();
        if (!c) return false;
        const PlayerControllerScript* p = walker.get();
        return Within(*c, at, 0) || (p && !p->canMove && Within(*c, at, touch));
    };
}

}  // namespace cid
