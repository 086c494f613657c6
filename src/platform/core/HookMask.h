#pragma once
// Which per-frame and physics hooks a behaviour type overrides. Types that override
// none are never visited by the frame passes.

#include <cstdint>

namespace cid {

enum Hook : std::uint16_t {
    kHookUpdate = 1 << 0,
    kHookFixedUpdate = 1 << 1,
    kHookLateUpdate = 1 << 2,
    kHookTriggerEnter = 1 << 3,
    kHookTriggerStay = 1 << 4,
    kHookTriggerExit = 1 << 5,
    kHookBecameVisible = 1 << 6,
    kHookBecameInvisible = 1 << 7,
};

using HookMask = std::uint16_t;

}  // namespace cid
