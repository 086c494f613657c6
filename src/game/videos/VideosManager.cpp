/*
 * Holds the watched flags in one static list that outlives scenes and is read and written through
 * static methods, so callers need no instance. The component exists to size the list: its Start
 * counts the tagged zones once. Until then HasWatched answers false and MarkAsWatched drops the
 * call.
 */
#include "game/videos/VideosManager.h"

#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/scene/WorldDump.h"

namespace cid {

CID_REGISTER_COMPONENT(VideosManager);

std::optional<std::vector<bool>> VideosManager::watchedVideos;

namespace {

const bool kResetRegistered = StaticState::Register("VideosManager", [] { VideosManager::watchedVideos.reset(); });

// Per video number, whether it was watched (null before the list is set up).
const bool kDumped = WorldDump::AddState("videos", [](World&, WorldDump::Properties& out) {
    std::vector<std::string> watched;
    if (VideosManager::watchedVideos)
        for (const bool w : *VideosManager::watchedVideos) watched.emplace_back(w ? "true" : "false");
    out.emplace_back("watched", VideosManager::watchedVideos ? WorldDump::Array(watched) : "null");
});

// The one bounds check for both reading and writing. With three entries, numbers 0 to 2 pass; 3,
// -1 or a list not yet made do not.
bool Recorded(int index) {
    return VideosManager::watchedVideos && index >= 0 &&
           static_cast<std::size_t>(index) < VideosManager::watchedVideos->size();
}

}  // namespace

bool VideosManager::HasWatched(int index) {
    return Recorded(index) && (*watchedVideos)[static_cast<std::size_t>(index)];
}

void VideosManager::MarkAsWatched(int index) {
    if (Recorded(index)) (*watchedVideos)[static_cast<std::size_t>(index)] = true;
}

void VideosManager::Start() {
    // An existing list must win: watched zones lose their tag, so a recount in a later scene would
    // come out too short and wipe the flags.
    if (watchedVideos) return;
    std::vector<GameObject*> zones;
    world().FindGameObjectsWithTag("Video", zones);
    watchedVideos = std::vector<bool>(zones.size(), false);
}

void VideosManager::ResetVideos() {
    // Unlike the registered reset, which removes the list, this keeps it, so the video numbers
    // stay valid without a new count.
    if (watchedVideos) watchedVideos->assign(watchedVideos->size(), false);
}

}  // namespace cid
