#pragma once
// Where the game keeps its files: the per-application data directory (save files) and
// the configuration directory (stored settings). Both can be set from the command line.

#include <filesystem>

namespace cid {

class Application {
public:
    // Under $XDG_DATA_HOME (or ~/.local/share) + "/cidadela" unless set.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);

    // Under $XDG_CONFIG_HOME (or ~/.config) + "/cidadela" unless set.
    static const std::filesystem::path& ConfigPath();
    static void SetConfigPath(const std::filesystem::path& dir);
};

}  // namespace cid
