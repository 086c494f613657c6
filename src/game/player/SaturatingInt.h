#pragma once
// The player statistics are 32-bit; sums of them are done wide and stop at the limits,
// so a huge award or price can never wrap a total round to the other sign.

#include <cmath>
#include <cstdint>
#include <limits>

namespace cid {

constexpr int SaturateToInt(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

constexpr int SaturatingAdd(int a, std::int64_t b) {
    // b beyond the int range saturates the sum whatever a is; keeps a + b from overflowing.
    constexpr std::int64_t span = std::int64_t{1} << 33;
    if (b > span) b = span;
    if (b < -span) b = -span;
    return SaturateToInt(std::int64_t{a} + b);
}

constexpr int SaturatingSub(int a, int b) { return SaturateToInt(std::int64_t{a} - std::int64_t{b}); }

// A number from dialogue content, truncated toward zero; NaN counts as 0 and anything
// outside the int range (infinities included) stops at its limit.
inline int TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(v));
}

}  // namespace cid
