/*
 * Works out the data and configuration directories on first request and keeps them for the life of
 * the process. Later changes to the environment therefore have no effect, while a setter replaces
 * the path at any time, also for holders of a reference returned earlier.
 */
#include "platform/core/Application.h"

#include <cstdlib>
#include <optional>

namespace cid {
namespace {

// A variable that is set but empty counts as unset. With HOME=/home/u and fallback ".config" the
// result is /home/u/.config/cidadela.
std::filesystem::path UserDir(const char* xdgVariable, const char* fallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::filesystem::path(xdg) / "cidadela";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / fallback / "cidadela";
    return std::filesystem::temp_directory_path() / "cidadela";
}

std::optional<std::filesystem::path>& DataDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::optional<std::filesystem::path>& ConfigDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    if (!DataDir()) DataDir() = UserDir("XDG_DATA_HOME", ".local/share");
    return *DataDir();
}

void Application::SetPersistentDataPath(const std::filesystem::path& dir) { DataDir() = dir; }

const std::filesystem::path& Application::ConfigPath() {
    if (!ConfigDir()) ConfigDir() = UserDir("XDG_CONFIG_HOME", ".config");
    return *ConfigDir();
}

void Application::SetConfigPath(const std::filesystem::path& dir) { ConfigDir() = dir; }

}  // namespace cid
