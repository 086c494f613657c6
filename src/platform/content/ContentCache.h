#pragma once
// Where read content is kept between runs, so that a program reading unchanged files
// again skips YAML: one snapshot per reading, in a folder the front end chooses (none:
// nothing is kept). A snapshot is used only under the key it was written with: a hash
// of this program's build and of every file read into the library so far, names and
// bytes, so any change to a file or to the program is read afresh. A snapshot that
// does not read back whole is ignored and written again.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

class ContentCache {
public:
    static void SetDirectory(std::filesystem::path dir);
    static const std::filesystem::path& directory();
    static bool enabled() { return !directory().empty(); }

    // The key of a library before anything is read into it; empty when this program
    // carries no build identity, which leaves the cache off.
    static const std::string& StartKey();

    // `slot` names the file (a hash of the readings' file names, so that editing a file
    // replaces its snapshot instead of adding one). A snapshot read is marked as used;
    // writing one removes the least recently used beyond kMaxSnapshots (content folders
    // made for a moment, by tests say, would otherwise pile up).
    static std::optional<std::string> Read(std::string_view slot);
    static void Write(std::string_view slot, std::string_view bytes);

    // Snapshots larger than this are neither written nor read.
    static constexpr std::size_t kMaxBytes = 256u * 1024 * 1024;
    static constexpr std::size_t kMaxSnapshots = 64;
    static constexpr const char* kExtension = ".snapshot";
};

}  // namespace cid
