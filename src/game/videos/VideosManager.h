#pragma once
// The videos watched to the end, for the whole process, by video number from 0. The
// list is set up by the first VideosManager's first frame, one entry per unwatched
// video zone (tagged "Video") in that scene, or comes from a loaded save. Numbers
// outside it are never recorded.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"

namespace cid {

class VideosManager : public Behaviour {
public:
    static std::optional<std::vector<bool>> watchedVideos;

    static bool HasWatched(int index);
    static void MarkAsWatched(int index);

    // A new game: every video unwatched, the length kept.
    static void ResetVideos();

    void Start() override;

    static void DeclareFields(FieldSet<VideosManager>&) {}
};

}  // namespace cid
