#pragma once
// The stored settings: floats by key, kept across runs in one file under the
// configuration directory. Loaded on first use; Save() hands the file to the
// background writer (as the game's saves are), which replaces it atomically, so a
// volume slider coming to rest never waits for the disk.
// A damaged file is never fatal: it reads as empty and the log says why.
//
// File format, one setting per line: key=value, where the key escapes every byte
// outside [A-Za-z0-9._-] as %XX and the value is a float ("0.75", "1E-05", "INF",
// "NaN"). Blank lines and lines starting with '#' are skipped.

#include <filesystem>
#include <string_view>

namespace cid {

class PlayerPrefs {
public:
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Queued: a failure keeps the old file and goes to the engine log.
    static void Save();
    // Waits for the queued files; false when one of them could not be written.
    static bool WaitForWrites();

    static std::filesystem::path FilePath();
    // Settings that live in this process only: no file is read or written, and they
    // start from their defaults (a headless run given no folder of its own, which must
    // leave the player's settings as they are).
    static void KeepInMemory(bool inMemory);

    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
};

}  // namespace cid
