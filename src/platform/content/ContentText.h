#pragma once
// The text of a content file, before it is parsed: files are bounded in size, so that
// an oversized one is refused at once instead of filling the memory while it is read,
// and must be UTF-8, so that names and texts reach the screen and the dumps whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/ContentProblem.h"

namespace cid {

class ContentText {
public:
    // Scenes are written by hand and place templates: the largest the game has is a few
    // kilobytes. Read, a file takes about a hundred times its size in memory.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    // Reads a regular file of at most kMaxBytes into `text`; reads no further than
    // that whatever the file holds. The problem, if any, names `path`.
    static std::optional<ContentProblem> Read(const std::filesystem::path& path, std::string& text);
    // Checks text already in memory: its size and its encoding (the line of the first
    // byte that is not UTF-8).
    static std::optional<ContentProblem> Check(const std::string& file, std::string_view text);
    // The offset of the first byte that does not begin or continue a well-formed UTF-8
    // sequence (overlong forms, surrogates and values past U+10FFFF are not); or none.
    static std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);
};

}  // namespace cid
