/*
 * Prints the place, message and condition of a broken invariant to stderr, then aborts without
 * unwinding.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace cid::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: runtime invariant broken: %s (%s)\n", file, line, message, condition);
    std::abort();
}

}  // namespace cid::detail
