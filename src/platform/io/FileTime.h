#pragma once
// When a file was last written, as calendar time. Read from the file system itself, so
// it needs no conversion between the standard library's file and system clocks (which
// not every standard library offers).

#include <ctime>
#include <filesystem>
#include <optional>

namespace cid {

class FileTime {
public:
    // Nothing when the file cannot be read (missing, no permission).
    static std::optional<std::time_t> LastWritten(const std::filesystem::path& file);
};

}  // namespace cid
