#pragma once
// Video decoding with FFmpeg's libraries: a clip named NAME is the file NAME.webm of
// the clip folder. Each opened clip decodes on a thread of its own (ClipDecoder); its
// pictures go to the player's picture, by name, and its sound plays through the sound
// output. A clip plays on the scaled game clock, like the headless backend: it stands
// still, sound included, while the time scale is 0, and the sound is brought back in
// step when it drifts from the picture (a stalled frame, a slow device).
//
// A clip that does not open never becomes prepared; one whose reading breaks off stops
// playing without reaching its end. Either is logged once.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/video/VideoBackend.h"

namespace cid {

class ClipDecoder;

class FfmpegVideo : public VideoBackend {
public:
    // How far the sound may stray from the picture before it is started again where
    // the picture is.
    static constexpr double kMaxDrift = 0.2;

    explicit FfmpegVideo(std::filesystem::path clipDir);
    ~FfmpegVideo() override;

    VideoStream Open(const std::string& clip, const RenderTexture& target) override;
    void Play(VideoStream stream) override;
    void Pause(VideoStream stream) override;
    void Stop(VideoStream stream) override;
    void SetLooping(VideoStream stream, bool loop) override;
    VideoStatus Status(VideoStream stream) const override;

    // The file a clip name stands for; empty for a name that is not a plain file name.
    std::filesystem::path FileOf(const std::string& clip) const;

private:
    struct Stream {
        std::unique_ptr<ClipDecoder> decoder;
        std::string picture;
        bool prepared = false;
        bool wantsPlay = false;
        bool loop = false;
        double position = 0;
        double clock = 0;
        double length = 0;
        std::uint32_t ends = 0;
        AudioVoice voice = kNoVoice;
        std::string clip;
        bool failureTold = false;
    };
    void Settle(Stream& s) const;
    void SyncSound(Stream& s, bool running) const;
    static void Silence(Stream& s);
    Stream* Find(VideoStream stream) const;

    std::filesystem::path clipDir_;
    mutable std::unordered_map<VideoStream, Stream> streams_;
    VideoStream next_ = 1;
};

}  // namespace cid
