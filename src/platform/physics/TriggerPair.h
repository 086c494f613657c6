#pragma once
// Two colliders found overlapping in one physics step, one of them a trigger. The key
// orders pairs by the colliders' creation numbers, lower first, so every step reports
// in the same order; the registration numbers tell a collider that was disabled and
// enabled again (a new pair) from one that stayed.

#include <cstdint>

namespace cid {

struct TriggerPair {
    std::uint64_t key = 0;  // lower creation number << 32 | higher
    std::uint32_t slotA = 0, slotB = 0;          // collision-world slots, A the lower number
    std::uint32_t sequenceA = 0, sequenceB = 0;  // registration numbers

    struct Side {
        std::uint32_t slot, order, sequence;
    };
    static TriggerPair Make(Side a, Side b) {
        if (b.order < a.order) return Make(b, a);
        return {(static_cast<std::uint64_t>(a.order) << 32) | b.order, a.slot, b.slot, a.sequence, b.sequence};
    }
    bool SameRegistrations(const TriggerPair& o) const { return sequenceA == o.sequenceA && sequenceB == o.sequenceB; }
};

}  // namespace cid
