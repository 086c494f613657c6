/*
 * Reads the calling thread's POSIX processor clock in nanoseconds; only readings from one thread
 * compare.
 */
#include "platform/dialogue/ThreadCpuClock.h"

#include <time.h>

namespace cid {

ThreadCpuClock::time_point ThreadCpuClock::now() noexcept {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<rep>(t.tv_sec) * 1'000'000'000 + t.tv_nsec));
}

}  // namespace cid
