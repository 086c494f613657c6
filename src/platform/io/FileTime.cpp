/*
 * Asks stat for the modification time, in whole seconds; any stat failure gives nullopt.
 */
#include "platform/io/FileTime.h"

#include <sys/stat.h>

namespace cid {

std::optional<std::time_t> FileTime::LastWritten(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return info.st_mtime;
}

}  // namespace cid
