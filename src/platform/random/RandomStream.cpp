/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; Range scales such a draw onto
 * integers.
 */
#include "platform/random/RandomStream.h"

namespace cid {

void RandomStream::Seed(std::uint64_t seed) {
    // Starting from zero makes the sequence depend on the seed alone, not on earlier draws.
    state_ = 0;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t RandomStream::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // A rotation to the right; the mask turns a shift by 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomStream::Range(int a, int b) {
    // An empty range takes no draw, so the stream does not advance.
    if (b <= a) return a;
    // Widened first, as b - a can overflow an int. With a = 10 and b = 13 the span is 3, and a
    // draw of 2^31 picks 1, giving 11.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span; the bias is below 2^-32 * span.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

}  // namespace cid
