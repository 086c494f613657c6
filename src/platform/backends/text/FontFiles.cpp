/*
 * Finds a font file by trying a short list of directories, with two possible places in each, and
 * returns the first path that is a regular file. Find supplies the directories, the environment's
 * before the system's, and FindIn does the search. The paths tried are collected on the way, so a
 * failure can list them.
 */
#include "platform/backends/text/FontFiles.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

namespace cid {
namespace {

struct Known {
    const char* name;    // the file's name
    const char* folder;  // its package's folder under the system's font root
    const char* package;
};

// Indexed by FontFile's value, so the rows must keep that enum's order: Emoji is 2 and picks the
// third row.
constexpr Known kKnown[] = {
    {"Andika-Regular.ttf", "truetype/andika", "fonts-sil-andika"},
    {"Comfortaa-Bold.ttf", "truetype/comfortaa", "fonts-comfortaa"},
    {"NotoColorEmoji.ttf", "truetype/noto", "fonts-noto-color-emoji"},
    {"DejaVuSans.ttf", "truetype/dejavu", "fonts-dejavu-core"},
};

constexpr std::string_view kSystemRoot = "/usr/share/fonts";

bool IsFile(const std::filesystem::path& p) {
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::optional<std::filesystem::path> FontFiles::Find(FontFile file, std::string& error) {
    const char* own = std::getenv("CID_FONT_DIR");
    // An unset variable becomes an empty view, which FindIn skips.
    return FindIn(file, {own ? std::string_view(own) : std::string_view(), kSystemRoot}, error);
}

std::optional<std::filesystem::path> FontFiles::FindIn(FontFile file, std::initializer_list<std::string_view> dirs,
                                                       std::string& error) {
    const Known& known = kKnown[static_cast<int>(file)];
    std::string looked;
    for (std::string_view dir : dirs) {
        if (dir.empty()) continue;
        const std::filesystem::path root(dir);
        for (const std::filesystem::path& p : {root / known.name, root / known.folder / known.name}) {
            if (IsFile(p)) return p;
            looked += (looked.empty() ? "" : ", ") + p.string();
        }
    }
    error = fmt::format("font file {} not found (looked at {}); install the Debian package {}", known.name, looked,
                        known.package);
    return std::nullopt;
}

}  // namespace cid
