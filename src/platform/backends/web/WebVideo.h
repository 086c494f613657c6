#pragma once
// Video in a browser page: a clip named NAME is the page's file videos/NAME.mp4 or,
// where the browser plays no MP4 or that file fails, videos/NAME.webm, played by the
// browser's own video element (picture and sound). Each new picture of
// a playing clip is drawn at the player's picture size and published under its name
// (MemoryPictures), as the desktop decoder does. The clip stands still while the game's
// time scale is 0 and while the page is hidden; it is prepared once its first picture
// is there. A clip that does not open (missing, not a plain file name, a format the
// browser does not play) never becomes prepared, logged once.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/video/VideoBackend.h"

namespace cid {

class WebVideo : public VideoBackend {
public:
    static constexpr int kMaxSide = 4096;

    WebVideo() = default;
    ~WebVideo() override;
    WebVideo(const WebVideo&) = delete;
    WebVideo& operator=(const WebVideo&) = delete;

    VideoStream Open(const std::string& clip, const RenderTexture& target) override;
    void Play(VideoStream stream) override;
    void Pause(VideoStream stream) override;
    void Stop(VideoStream stream) override;
    void SetLooping(VideoStream stream, bool loop) override;
    VideoStatus Status(VideoStream stream) const override;

private:
    struct Stream {
        std::string clip;
        std::string picture;
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;  // the picture's buffer, made once
        bool opened = false;             // the page has an element for it
        bool held = false;               // standing still for the game's clock
        bool failureTold = false;
    };
    // Follows the game's clock and publishes a new picture.
    void Settle(VideoStream id, Stream& s) const;

    mutable std::unordered_map<VideoStream, Stream> streams_;
    VideoStream next_ = 1;
};

}  // namespace cid
