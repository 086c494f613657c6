/*
 * Keeps the lists a world's visibility pass works from, knowing each renderer by its slot, the
 * shared index into `renderers_` and `cull_`. A slot also stands in `moving_` or in a grid cell,
 * and in `shown_` while seen; its record stores those positions, so it is taken out without a
 * search. Whichever slot fills a gap must have its stored position corrected. During a walk
 * removals only blank the entry, and EndWalk closes the gaps.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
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
    const auto slot = static_cast<std::uint32_t>(renderers_.size());
    renderer.slot_ = slot;
    renderers_.push_back(&renderer);
    CullRecord& record = cull_.emplace_back();
    record.object = &renderer.gameObject();
    record.visible = renderer.visible_;
    record.place = static_cast<std::uint32_t>(moving_.size());
    moving_.push_back(slot);
    // A renderer enabled again may still carry a true flag; being in `shown_` lets the next pass
    // find that no camera sees it.
    if (renderer.visible_) SetShown(slot, true);
}

void RenderRegistry::MarkStale(const Renderer& renderer) {
    if (renderer.slot_ == Renderer::kNoSlot) return;
    // This stamp forces new bounds, but the pass compares stamps only for moving renderers, hence
    // the call below.
    cull_[renderer.slot_].stamp = kStale;
    MakeMoving(renderer.slot_);
}

void RenderRegistry::OnObjectMoved(GameObject& object) {
    object.SetHasStillRenderers(false);
    for (const auto& c : object.components()) {
        const auto* r = dynamic_cast<const Renderer*>(c.get());
        if (r && r->slot_ != Renderer::kNoSlot) MakeMoving(r->slot_);
    }
}

void RenderRegistry::MakeMoving(std::uint32_t slot) {
    CullRecord& record = cull_[slot];
    record.quietPasses = 0;
    if (record.cell == kMoving) return;
    // Erase may put another slot into the vacated place and returns it, so that slot's record must
    // take the place over.
    if (const std::uint32_t moved = still_.Erase(record.cell, record.place); moved != CullGrid::kNone)
        cull_[moved].place = record.place;
    record.cell = kMoving;
    record.place = static_cast<std::uint32_t>(moving_.size());
    moving_.push_back(slot);
}

bool RenderRegistry::TryFileStill(std::uint32_t slot) {
    CullRecord& record = cull_[slot];
    if (!gridLaidOut_ || !still_.Covers(record.bounds.center)) return false;
    const std::uint32_t place = record.place;
    const std::uint32_t last = moving_.back();
    moving_[place] = last;
    // With `moving_` as {4, 7, 9}, filing slot 4 leaves {9, 7}, and slot 9 gets place 0.
    cull_[last].place = place;
    moving_.pop_back();
    const int layer = record.object->layer();
    // A layer outside 0 to 31 gets no bit, as the shift would be undefined, so no camera mask
    // matches it.
    record.layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    still_.Insert(slot, record.bounds, record.cell, record.place);
    record.object->SetHasStillRenderers(true);
    return true;
}

void RenderRegistry::LayOutGrid(const std::vector<std::uint32_t>& outside) {
    // Over everything filed or to be filed, with room to spare, so a town that grows
    // outwards is laid out again only now and then.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // Still slots are gathered before Reset and inserted anew below, because their stored cell and
    // place belong to the old layout.
    std::vector<std::uint32_t> filed;
    filed.reserve(stillCount() + outside.size());
    for (std::uint32_t slot = 0; slot < cull_.size(); ++slot)
        if (cull_[slot].cell != kMoving) filed.push_back(slot);
    filed.insert(filed.end(), outside.begin(), outside.end());
    for (const std::uint32_t slot : filed) {
        const glm::vec3& c = cull_[slot].bounds.center;
        if (!std::isfinite(c.x) || !std::isfinite(c.z)) continue;
        lo = glm::min(lo, glm::vec2(c.x, c.z));
        hi = glm::max(hi, glm::vec2(c.x, c.z));
    }
    if (lo.x > hi.x) return;
    // An extent of 200 gets 50 on each side; one of 40 gets 16, since its quarter is only 10.
    const glm::vec2 margin = glm::max((hi - lo) * 0.25f, glm::vec2(16.0f));
    still_.Reset(lo - margin, hi + margin);
    // Set before the loop, because TryFileStill refuses while it is false.
    gridLaidOut_ = true;
    for (const std::uint32_t slot : filed) {
        CullRecord& record = cull_[slot];
        if (record.cell == kMoving) {
            TryFileStill(slot);
        } else {
            still_.Insert(slot, record.bounds, record.cell, record.place);
        }
    }
}

void RenderRegistry::SetShown(std::uint32_t slot, bool shown) {
    CullRecord& record = cull_[slot];
    if (shown == (record.shownPlace != kNotShown)) return;
    if (shown) {
        record.shownPlace = static_cast<std::uint32_t>(shown_.size());
        shown_.push_back(slot);
        return;
    }
    const std::uint32_t last = shown_.back();
    shown_[record.shownPlace] = last;
    cull_[last].shownPlace = record.shownPlace;
    shown_.pop_back();
    // Written last: when this slot is itself the last entry, the swap has just stored a place in
    // the same record.
    record.shownPlace = kNotShown;
}

void RenderRegistry::Unlink(std::uint32_t slot) {
    SetShown(slot, false);
    // Made moving first, so `moving_` is the one list left to take it out of.
    MakeMoving(slot);
    CullRecord& record = cull_[slot];
    const std::uint32_t last = moving_.back();
    moving_[record.place] = last;
    cull_[last].place = record.place;
    moving_.pop_back();
}

void RenderRegistry::Relink(std::uint32_t slot) {
    const CullRecord& record = cull_[slot];
    if (record.cell == kMoving) {
        moving_[record.place] = slot;
    } else {
        still_.At(record.cell, record.place) = slot;
    }
    if (record.shownPlace != kNotShown) shown_[record.shownPlace] = slot;
}

void RenderRegistry::Remove(Renderer& renderer) {
    const std::uint32_t slot = renderer.slot_;
    if (slot == Renderer::kNoSlot) return;
    if (walking_) {
        // The record keeps its list places until EndWalk, but the renderer loses its slot below,
        // so enabling it again appends a new entry.
        renderers_[slot] = nullptr;
        holes_ = true;
    } else {
        // Unlinking comes before the copy, because it may change places stored in the last record.
        Unlink(slot);
        const auto last = static_cast<std::uint32_t>(renderers_.size() - 1);
        if (slot != last) {
            renderers_[slot] = renderers_[last];
            cull_[slot] = cull_[last];
            renderers_[slot]->slot_ = slot;
            Relink(slot);
        }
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
    // All holes are unlinked before slots are renumbered, since Unlink indexes `cull_` with the
    // slots the lists still name.
    for (std::uint32_t i = 0; i < renderers_.size(); ++i)
        if (!renderers_[i]) Unlink(i);
    std::uint32_t kept = 0;
    // Entries move down in order: {A, hole, C, hole, E} becomes {A, C, E} in slots 0, 1 and 2.
    // `kept` never passes `i`, so no unread entry is overwritten.
    for (std::uint32_t i = 0; i < renderers_.size(); ++i) {
        if (!renderers_[i]) continue;
        if (kept != i) {
            renderers_[kept] = renderers_[i];
            cull_[kept] = cull_[i];
            Relink(kept);
        }
        renderers_[kept]->slot_ = kept;
        ++kept;
    }
    renderers_.resize(kept);
    cull_.resize(kept);
}

}  // namespace cid
