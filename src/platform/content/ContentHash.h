#pragma once
// A 128-bit fingerprint of bytes, to tell whether content changed: two 64-bit FNV-1a
// lanes with different starting points, printed as 32 hex digits. Not for security.

#include <cstdint>
#include <string>
#include <string_view>

namespace cid {

class ContentHash {
public:
    static constexpr std::size_t kHexSize = 32;

    // Adds the bytes, and their length, so that ("ab", "c") and ("a", "bc") differ.
    void Add(std::string_view bytes);
    std::string Hex() const;

private:
    std::uint64_t a_ = 0xcbf29ce484222325ull;
    std::uint64_t b_ = 0x84222325cbf29ce4ull;
};

}  // namespace cid
