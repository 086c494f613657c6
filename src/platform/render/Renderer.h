#pragma once
// Something drawn in the world: a mesh or a particle effect. The render module
// decides each frame whether any camera sees it and tells the behaviours of its
// object when that answer changes (OnBecameVisible / OnBecameInvisible).

#include <cstdint>
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/physics/Bounds.h"

namespace cid {

class Renderer : public Behaviour {
public:
    // The box around what is drawn, in world space.
    const Bounds& bounds() const;
    // Seen by at least one camera at the last presentation.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The drawn extent in the object's own space.
    virtual Bounds LocalBounds() const = 0;
    // To be called whenever what LocalBounds() returns changes.
    void InvalidateBounds();

private:
    friend class RenderModule;
    friend class RenderRegistry;
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

    mutable Bounds local_, world_;
    mutable std::uint64_t worldStamp_ = 0;  // transform change stamp `world_` was made at
    mutable bool localValid_ = false, worldValid_ = false;
    bool visible_ = false;
    std::uint32_t slot_ = kNoSlot;  // position in the world's renderer list
};

}  // namespace cid
