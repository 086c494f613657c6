/*
 * Runs each byte, then the length as eight bytes from the lowest up, through both lanes. Each Add
 * goes on from the state the last one left, so the order of calls matters.
 */
#include "platform/content/ContentHash.h"

#include <fmt/format.h>

namespace cid {

void ContentHash::Add(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        a_ = (a_ ^ byte) * kPrime;
        b_ = (b_ ^ (byte + 0x9eu)) * kPrime;
    }
    for (std::uint64_t n = bytes.size(), i = 0; i < 8; ++i, n >>= 8) {
        a_ = (a_ ^ (n & 0xff)) * kPrime;
        b_ = (b_ ^ (n & 0xff)) * kPrime;
    }
}

std::string ContentHash::Hex() const { return fmt::format("{:016x}{:016x}", a_, b_); }

}  // namespace cid
