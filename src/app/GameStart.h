#pragma once
// What every way of playing does before its first frame, headless or in a window.

#include <filesystem>

namespace cid {

class ContentLibrary;
class Pilot;
class World;

// Loads the content folder (the dialogue database is found there too); problems are
// printed, and the files without problems still load.
void LoadGameContent(ContentLibrary& library, const std::filesystem::path& contentDir);

// Plays `file` as the world's input: a frame-stamped script, or a script of steps for
// the test pilot, which `pilot` then points at. False (with each error printed) when
// it has errors.
bool AddInputScript(World& world, const std::filesystem::path& file, Pilot** pilot = nullptr);

}  // namespace cid
