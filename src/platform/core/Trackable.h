#pragma once
// Base of everything a handle can point at (scene objects and components). Each one
// owns a slot in a process-wide table; the slot's generation changes when the
// object goes, so every handle to it then reads as empty.

#include <cstdint>
#include <vector>

#include "platform/core/Assert.h"

namespace cid {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live slot
    friend bool operator==(SlotId, SlotId) = default;
};

class Trackable {
public:
    Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable();

    SlotId slotId() const { return slot_; }

    // The live object behind `id`, or nullptr.
    static Trackable* Resolve(SlotId id) {
        const auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        if (s.generation != id.generation) return nullptr;
        CID_ASSERT(s.target && s.target->slot_ == id, "a live slot names the object that owns it");
        return s.target;
    }

private:
    struct Slot {
        Trackable* target = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();

    SlotId slot_;
};

}  // namespace cid
