#pragma once
// Counts heap allocations made through operator new in the benchmark binary, so a
// benchmark can show that a steady-state frame allocates nothing.

#include <cstddef>

namespace cid::bench {

std::size_t AllocationCount();

}  // namespace cid::bench
