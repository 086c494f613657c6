#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old
// content or the new one on disk, never a mix: the bytes go to a temporary file in the
// same directory, are flushed, renamed over the target, and the directory is flushed.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

class AtomicFile {
public:
    // Creates a missing parent directory. On failure the previous file is untouched,
    // the temporary file is removed and `error` says what went wrong.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    // Reads a whole file, refusing one larger than `maxBytes`.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);
};

}  // namespace cid
