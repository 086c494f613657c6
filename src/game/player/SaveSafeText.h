#pragma once
// Typed text that goes into a save file: keeps only what the file can hold and read
// back, so a name can never make a save unreadable.

#include <string>
#include <string_view>

namespace cid {

// Drops every byte of an invalid UTF-8 sequence, control characters other than tab,
// line feed and carriage return (C0, DEL, C1), and the non-characters U+FFFE and U+FFFF.
std::string DropUnsavableCharacters(std::string_view text);

}  // namespace cid
