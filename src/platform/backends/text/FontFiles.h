#pragma once
// Where the interface's font files are: the one place that knows their names and the
// Debian packages that bring them. `CID_FONT_DIR`, when set, is looked in first (a
// folder holding the files themselves), then the system's font folders.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

enum class FontFile { Reading, Title, Emoji, Symbols };

class FontFiles {
public:
    // The file's path, or nothing with `error` saying which file is missing, where it
    // was looked for and which package to install.
    static std::optional<std::filesystem::path> Find(FontFile file, std::string& error);
    // As Find, looking only in `dirs` (each either a folder holding the file or the
    // system's font root, under which the file sits in its package's folder).
    static std::optional<std::filesystem::path> FindIn(FontFile file, std::initializer_list<std::string_view> dirs,
                                                       std::string& error);
};

}  // namespace cid
