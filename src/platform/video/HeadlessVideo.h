#pragma once
// Video decoding without a decoder: keeps a record of every request, finishes
// preparing a clip in the frame after it was opened, and plays on the scaled game
// clock (a video stands still while the time scale is 0, like the game around it).

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/video/VideoBackend.h"

namespace cid {

struct VideoEvent {
    enum class Kind { Open, Prepared, Play, Pause, Stop, EndReached };
    Kind kind;
    std::string clip;
    std::string target;       // picture name
    std::uint64_t frame = 0;  // the world's frame count
    double time = 0;          // game seconds
};

class HeadlessVideo : public VideoBackend {
public:
    static constexpr std::size_t kKeptEvents = 10000;

    VideoStream Open(const std::string& clip, const RenderTexture& target) override;
    void Play(VideoStream stream) override;
    void Pause(VideoStream stream) override;
    void Stop(VideoStream stream) override;
    void SetLooping(VideoStream stream, bool loop) override;
    VideoStatus Status(VideoStream stream) const override;

    const std::deque<VideoEvent>& events() const { return events_; }
    std::size_t Count(VideoEvent::Kind kind) const;
    std::size_t streamCount() const { return streams_.size(); }

private:
    struct Stream {
        std::string clip, target;
        double length = 0;
        std::uint64_t openedFrame = 0;
        bool prepared = false;
        bool wantsPlay = false;  // playing once prepared
        bool loop = false;
        double position = 0;
        double clock = 0;
        std::uint32_t ends = 0;
    };
    // Brings a stream up to the present, recording what happened on the way.
    void Settle(Stream& s) const;
    Stream* Find(VideoStream stream) const;
    void Record(VideoEvent::Kind kind, const Stream& s) const;

    mutable std::unordered_map<VideoStream, Stream> streams_;
    mutable std::deque<VideoEvent> events_;
    VideoStream next_ = 1;
};

}  // namespace cid
