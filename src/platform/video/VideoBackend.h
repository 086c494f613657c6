#pragma once
// What video players ask of the video decoder. The headless backend records the
// requests and plays them on the game clock; the desktop one decodes real frames.

#include <cstdint>
#include <string>

#include "platform/render/RenderTexture.h"

namespace cid {

using VideoStream = std::uint32_t;  // one opened clip; 0 names none
constexpr VideoStream kNoStream = 0;

struct VideoStatus {
    bool prepared = false;
    bool playing = false;
    double time = 0;    // seconds into the clip
    double length = 0;  // seconds
    std::uint32_t endsReached = 0;  // times playback reached the end so far
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Opens a clip and starts preparing it; frames go to `target`.
    virtual VideoStream Open(const std::string& clip, const RenderTexture& target) = 0;
    // Plays from where it stands (from the start once it has ended), as soon as it is prepared.
    virtual void Play(VideoStream stream) = 0;
    virtual void Pause(VideoStream stream) = 0;
    // Closes the stream.
    virtual void Stop(VideoStream stream) = 0;
    virtual void SetLooping(VideoStream stream, bool loop) = 0;
    virtual VideoStatus Status(VideoStream stream) const = 0;
};

}  // namespace cid
