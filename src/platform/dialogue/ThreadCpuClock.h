#pragma once
// The processor time the calling thread has used, as a std::chrono clock. Dialogue
// chunks are timed with it: it is the time a chunk itself runs, so that a machine busy
// with other work (a phone's other apps, a test run beside builds) does not stop a
// chunk that would finish in time, while a chunk that holds the game is stopped just the
// same, since holding the game is running.

#include <chrono>
#include <cstdint>

namespace cid {

struct ThreadCpuClock {
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};

}  // namespace cid
