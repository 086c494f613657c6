#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old
// content or the new one on disk, never a mix: the bytes go to a temporary file in the
// same directory, are flushed, renamed over the target, and the directory is flushed.
//
// Temporary files are named ".<target>.<token>.tmp" and created exclusively, with a new
// token when the name is taken, so no earlier process's leftovers (whatever its process
// id) stop a save. Leftovers of that form are removed the first time this process
// writes to a directory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

struct FileWrite {
    // The new content replaced the old. When false, the previous file is untouched.
    bool written = false;
    // The directory was flushed too, so the new content survives a power loss.
    bool durable = false;
    // What failed, naming the step and the file; empty when all went well.
    std::string problem;
};

class AtomicFile {
public:
    // Creates a missing parent directory. On failure the temporary file is removed.
    static FileWrite Write(const std::filesystem::path& path, std::string_view bytes);

    // Reads a whole regular file, refusing one larger than `maxBytes`. Anything else at
    // the path (a pipe, a device, a directory) is refused without waiting on it.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

    // True for a name this class gives its temporary files.
    static bool IsTemporaryName(std::string_view name);
};

}  // namespace cid
