/*
 * Keeps an object's local position, rotation and scale and derives the world matrix and world
 * rotation from them on demand. Setters write local values and call MarkDirty, which flags the
 * whole subtree; world reads call Update, which recomputes through the parent chain. World-space
 * setters convert into the parent's space first, so the local values are the single source.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"

namespace cid {
namespace {

// One counter serves all transforms, so a later change has a larger stamp than every earlier one.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

void Transform::MarkDirty() {
    changeStamp_ = NextStamp();
    if (owner_.hasColliders_ || owner_.hasStillRenderers_) owner_.world().OnTransformChanged(owner_);
    if (dirty_) {
        // Descendants are dirty already; they still need fresh stamps for physics.
        for (Transform* c : children_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Update() const {
    if (!dirty_) return;
    // Translation * rotation * scale, written out: the two products of whole matrices
    // would only add zeros.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
                          glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // The parent must be current first; the climb ends at the first clean ancestor, since a
        // dirty one would have marked everything beneath it.
        parent_->Update();
        world_ = parent_->world_ * local;
        // Rotation is tracked apart from the matrix, whose columns also carry scale; normalizing
        // stops rounding error from building up down the chain.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Update();
    return world_;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    localPosition_ = p;
    localRotation_ = glm::normalize(r);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

glm::vec3 Transform::position() const {
    Update();
    return glm::vec3(world_[3]);
}

glm::quat Transform::rotation() const {
    Update();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    Update();
    // Column lengths cannot be negative, so a scale of -2 on a root reads back as 2.
    return {glm::length(glm::vec3(world_[0])), glm::length(glm::vec3(world_[1])), glm::length(glm::vec3(world_[2]))};
}

void Transform::SetPosition(const glm::vec3& p) {
    if (parent_) {
        localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f));
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const glm::quat& r) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted rotation.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : glm::normalize(r);
    MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // Either order gives the same result, as each conversion depends only on the parent.
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplying on the right turns the object about its own axes rather than its parent's.
void Transform::Rotate(const glm::vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Attaching to itself or to a descendant would close a loop and make the upward walks endless,
    // so such calls do nothing.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read before relinking, because these values are computed through the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    World& world = owner_.world();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        auto& roots = world.roots_;
        roots.erase(std::find(roots.begin(), roots.end(), &owner_));
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        world.roots_.push_back(&owner_);
    }
    if (keepWorld) {
        if (parent_) {
            const glm::mat4 inv = glm::inverse(parent_->localToWorldMatrix());
            localPosition_ = glm::vec3(inv * glm::vec4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const glm::vec3 ps = parent_->lossyScale();
            // A world scale of 3 under a parent scale of 2 becomes 1.5 locally; the lower bound
            // keeps a zero parent scale from dividing by zero.
            localScale_ = worldScale / glm::max(ps, glm::vec3(1e-6f));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    dirty_ = false;  // force a full re-mark below
    MarkDirty();
    world.OnHierarchyChanged();
    world.OnActiveChanged(owner_);
}

std::size_t Transform::GetSiblingIndex() const {
    const auto position = [](const auto& list, const auto* item) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
    };
    // Roots are counted in the world's root list; an item not found would give the list's size.
    return parent_ ? position(parent_->children_, this) : position(owner_.world().roots(), &owner_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Walks down one name per slash-separated part, taking the first child that matches and never
// trying a later one of the same name. An empty path returns this transform, and "Arm/" gives the
// same result as "Arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace cid
