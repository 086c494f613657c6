/*
 * Hands out slots in the process-wide table behind handles. A slot is reused, last freed first,
 * but its generation was raised on release: a handle to index 5, generation 1 stops resolving once
 * that slot moves to generation 2.
 */
#include "platform/core/Trackable.h"

namespace cid {

std::vector<Trackable::Slot>& Trackable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<std::uint32_t>& Trackable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

Trackable::Trackable() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        // The table grows only when no freed slot is left.
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].target = this;
    slot_ = {index, slots[index].generation};
}

Trackable::~Trackable() {
    Slot& s = Slots()[slot_.index];
    CID_ASSERT(s.target == this && s.generation == slot_.generation, "an object gives back the slot it owns, once");
    s.target = nullptr;
    // Skip 0 on wrap-around so a default handle never matches.
    if (++s.generation == 0) s.generation = 1;
    FreeSlots().push_back(slot_.index);
}

}  // namespace cid
