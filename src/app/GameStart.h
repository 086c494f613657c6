#pragma once
// What every way of playing does before its first frame, headless or in a window.

#include <filesystem>
#include <memory>

namespace cid {

class ContentLibrary;
class Pilot;
class World;

// Loads the content folder (the dialogue database is found there too); problems are
// printed, and the files without problems still load.
void LoadGameContent(ContentLibrary& library, const std::filesystem::path& contentDir);

// True when `file` reads as a script of steps for the test pilot.
bool IsStepScriptFile(const std::filesystem::path& file);

// Plays `file` as the world's input: a frame-stamped script, or a script of steps for
// the test pilot. Given `pilot`, the caller keeps the pilot there, so that it can
// outlive the world (a quit starts the game again); otherwise the world owns it. False
// (with each error printed) when the script has errors.
bool AddInputScript(World& world, const std::filesystem::path& file, std::unique_ptr<Pilot>* pilot = nullptr);

}  // namespace cid
