#pragma once
// Reading UTF-8 text one code point at a time.

#include <cstddef>
#include <string_view>

namespace cid {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at `i`, moving `i` past it. A malformed or cut sequence reads as
// kReplacementCharacter and moves one byte, so bad text still shows what it can.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

}  // namespace cid
