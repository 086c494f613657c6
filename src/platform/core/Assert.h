#pragma once
// Checks of the runtime's own invariants: a handle's slot names its target, no hook
// runs on a removed object, what a registry adds it removes once. Active in builds
// without NDEBUG (the sanitised build); a broken invariant prints what and where, then
// aborts. In optimised builds the condition is not evaluated.

namespace cid::detail {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace cid::detail

#ifdef NDEBUG
#define CID_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define CID_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::cid::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
