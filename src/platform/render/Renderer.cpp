#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/RenderRegistry.h"

namespace cid {

const Bounds& Renderer::bounds() const {
    const Transform& t = transform();
    if (!localValid_) {
        local_ = LocalBounds();
        localValid_ = true;
        worldValid_ = false;
    }
    if (!worldValid_ || worldStamp_ != t.changeStamp()) {
        world_ = TransformBounds(local_, t.localToWorldMatrix());
        worldStamp_ = t.changeStamp();
        worldValid_ = true;
    }
    return world_;
}

void Renderer::InvalidateBounds() {
    localValid_ = worldValid_ = false;
    if (slot_ != kNoSlot) RenderRegistry::Of(world()).MarkStale(*this);
}

void Renderer::OnEnable() {
    // Fields may have been set by a loader since the last time.
    InvalidateBounds();
    RenderRegistry::Of(world()).Add(*this);
}

void Renderer::OnDisable() {
    RenderRegistry::Of(world()).Remove(*this);
    if (!visible_) return;
    const GameObject& o = gameObject();
    if (o.activeInHierarchy() && !o.destroyed() && !removing()) {
        // Only the renderer went off: the object's behaviours still run and hear that
        // it is no longer seen, at the next presentation.
        RenderRegistry::Of(world()).HideLater(*this);
    } else {
        // The object's behaviours are going off too; a reactivated object starts unseen.
        visible_ = false;
    }
}

}  // namespace cid
