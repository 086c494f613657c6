#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace cid {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void EraseStable(std::vector<T*>& list, T& item) {
    if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

}  // namespace

RenderRegistry& RenderRegistry::Of(const World& world) {
    // One per world for the life of the process; a world's last components leave it
    // empty, ready for a later world at the same address.
    static std::unordered_map<const World*, std::unique_ptr<RenderRegistry>> registries;
    auto& slot = registries[&world];
    if (!slot) slot = std::make_unique<RenderRegistry>();
    return *slot;
}

void RenderRegistry::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderRegistry::Remove(Camera& camera) { EraseStable(cameras_, camera); }
void RenderRegistry::Add(Light& light) { AddOnce(lights_, light); }
void RenderRegistry::Remove(Light& light) { EraseStable(lights_, light); }

void RenderRegistry::Add(Renderer& renderer) {
    if (renderer.slot_ != Renderer::kNoSlot) return;
    renderer.slot_ = static_cast<std::uint32_t>(renderers_.size());
    renderers_.push_back(&renderer);
    cull_.push_back({&renderer.gameObject(), kStale, {}, renderer.visible_});
}

void RenderRegistry::MarkStale(const Renderer& renderer) {
    if (renderer.slot_ != Renderer::kNoSlot) cull_[renderer.slot_].stamp = kStale;
}

void RenderRegistry::Remove(Renderer& renderer) {
    const std::uint32_t slot = renderer.slot_;
    if (slot == Renderer::kNoSlot) return;
    if (walking_) {
        renderers_[slot] = nullptr;
        holes_ = true;
    } else {
        Renderer* last = renderers_.back();
        renderers_[slot] = last;
        cull_[slot] = cull_.back();
        last->slot_ = slot;
        renderers_.pop_back();
        cull_.pop_back();
    }
    renderer.slot_ = Renderer::kNoSlot;
}

void RenderRegistry::HideLater(Renderer& renderer) { hideLater_.emplace_back(renderer); }

void RenderRegistry::EndWalk() {
    walking_ = false;
    if (!holes_) return;
    holes_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        if (!renderers_[i]) continue;
        renderers_[kept] = renderers_[i];
        cull_[kept] = cull_[i];
        renderers_[kept]->slot_ = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    renderers_.resize(kept);
    cull_.resize(kept);
}

}  // namespace cid
