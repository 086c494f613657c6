#pragma once
// Whether a text is one well-formed JSON value (RFC 8259), strings in valid UTF-8 and
// without raw control characters: what any reader of a dump accepts. On failure,
// `error` tells the byte offset and what was wrong.

#include <string>
#include <string_view>

namespace cid::test {

bool IsValidJson(std::string_view text, std::string& error);

}  // namespace cid::test
