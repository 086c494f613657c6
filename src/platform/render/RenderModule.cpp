#include "platform/render/RenderModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiModule.h"

namespace cid {

void RenderModule::InstallProjection(World& world) {
    if (projectionInstalled_) return;
    UiModule* ui = world.module<UiModule>();
    if (!ui) return;
    projectionInstalled_ = true;
    const World* w = &world;
    ui->SetProjection({
        [w](glm::vec2 screen, glm::vec3& origin, glm::vec3& direction) {
            const Camera* cam = Camera::MainOf(*w);
            if (!cam) return false;
            const Ray ray = cam->ScreenPointToRay({screen, 0});
            origin = ray.origin;
            direction = ray.direction;
            return true;
        },
        [w](const glm::vec3& point, glm::vec2& screen) {
            const Camera* cam = Camera::MainOf(*w);
            if (!cam) return false;
            const glm::vec3 s = cam->WorldToScreenPoint(point);
            screen = {s.x, s.y};
            return s.z >= cam->nearClipPlane;
        },
    });
}

void RenderModule::OnPresent(World& world) {
    // Installed here too, so the interface has it before the first input step.
    InstallProjection(world);
    RenderRegistry& registry = RenderRegistry::Of(world);

    // Views are fixed before any hook runs, so a hook that moves or switches a
    // camera changes what is seen from the next frame on.
    views_.clear();
    for (const Camera* c : registry.cameras()) views_.push_back({c->frustum(), static_cast<std::uint32_t>(c->cullingMask)});

    // Renderers switched off while seen: their object still runs and hears of it.
    for (std::size_t i = 0; i < registry.hideLater_.size(); ++i) {
        Renderer* r = registry.hideLater_[i].get();
        if (!r || !r->visible_ || r->slot_ != Renderer::kNoSlot) continue;
        r->visible_ = false;
        GameObject& o = r->gameObject();
        if (o.activeInHierarchy() && !o.destroyed()) Tell(o, false);
    }
    registry.hideLater_.clear();

    ++pass_;
    changed_.clear();
    const auto see = [&](std::uint32_t slot) {
        RenderRegistry::CullRecord& record = registry.cull_[slot];
        if (record.seenPass == pass_) return;
        record.seenPass = pass_;
        if (!record.visible) changed_.push_back(slot);
    };
    const auto seenByAny = [&](std::uint32_t bit, const Bounds& box) {
        for (const View& v : views_)
            if ((v.mask & bit) && v.frustum.Intersects(box)) return true;
        return false;
    };

    // Moving renderers: each placement read; one quiet for long enough is filed still.
    outside_.clear();
    for (std::size_t i = 0; i < registry.moving_.size();) {
        const std::uint32_t slot = registry.moving_[i];
        RenderRegistry::CullRecord& record = registry.cull_[slot];
        const Renderer* r = registry.renderers_[slot];
        const std::uint64_t stamp = record.object->transform().changeStamp();
        if (record.stamp != stamp) {
            record.bounds = r->bounds();
            record.stamp = stamp;
            record.quietPasses = 0;
        } else if (record.quietPasses < RenderRegistry::kQuietPasses) {
            ++record.quietPasses;
        }
        const int layer = record.object->layer();
        if (seenByAny(layer >= 0 && layer < 32 ? 1u << layer : 0u, record.bounds)) see(slot);
        // Filing swaps the last moving renderer into this place: it is read next.
        if (record.quietPasses >= RenderRegistry::kQuietPasses && r->runnable()) {
            if (registry.TryFileStill(slot)) continue;
            outside_.push_back(slot);
        }
        ++i;
    }
    if (!outside_.empty()) registry.LayOutGrid(outside_);

    // Still renderers: only those in cells a view reaches.
    for (const View& v : views_) {
        registry.still_.Visit(v.frustum, [&](std::uint32_t slot) {
            const RenderRegistry::CullRecord& record = registry.cull_[slot];
            if ((v.mask & record.layerBit) && v.frustum.Intersects(record.bounds)) see(slot);
        });
    }
    for (const std::uint32_t slot : registry.shown_)
        if (registry.cull_[slot].seenPass != pass_) changed_.push_back(slot);

    registry.BeginWalk();
    // Hooks may enable renderers (appended, not started yet) or disable them (holes),
    // so slots stay put until the walk ends.
    for (const std::uint32_t slot : changed_) {
        Renderer* r = registry.renderers_[slot];
        if (!r) continue;
        RenderRegistry::CullRecord& record = registry.cull_[slot];
        const bool seen = record.seenPass == pass_;
        // The renderer itself is read only where the answer changed: one that is not
        // started yet, or going away, keeps its old answer.
        if (seen == record.visible || !r->runnable()) continue;
        record.visible = r->visible_ = seen;
        registry.SetShown(slot, seen);
        Tell(r->gameObject(), seen);
    }
    registry.EndWalk();
}

void RenderModule::OnObjectMoved(GameObject& object) {
    if (object.hasStillRenderers()) RenderRegistry::Of(object.world()).OnObjectMoved(object);
}

void RenderModule::Tell(GameObject& object, bool visible) {
    const HookMask hook = visible ? kHookBecameVisible : kHookBecameInvisible;
    // By index: a hook may add components to the object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!(c.type().hooks & hook)) continue;
        auto& b = static_cast<Behaviour&>(c);
        if (!b.runnable()) continue;
        if (visible) {
            b.OnBecameVisible();
        } else {
            b.OnBecameInvisible();
        }
    }
}

}  // namespace cid
