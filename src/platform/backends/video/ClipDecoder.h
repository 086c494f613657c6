#pragma once
// Decodes one video file on a thread of its own: first its whole sound track (into
// 16-bit stereo at 44.1 kHz, for the mixer), then its pictures, a few frames ahead of
// the one on screen, converted to RGBA rows bottom first. The main thread asks for the
// picture due at a moment of the clip; a restart starts the pictures over.
//
// A file that does not open, holds no video or has pictures of an unreasonable size
// fails; so does one whose reading breaks off (a packet that does not decode is
// skipped). The decoder's thread only notes why; the main thread tells.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundTrack.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace cid {

class ClipDecoder {
public:
    static constexpr int kFramesAhead = 4;
    static constexpr int kMaxSide = 4096;

    // An empty path fails at once.
    explicit ClipDecoder(std::filesystem::path file);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // The sound track is decoded and the first picture is at hand (or the clip holds none).
    bool ready() const;
    bool failed() const;
    // Why it failed; empty while it has not.
    std::string failure() const;
    // Seconds, known once ready.
    double length() const;
    // Every picture of this pass has been shown.
    bool exhausted() const;
    // Null when the clip has no sound; known once ready.
    std::shared_ptr<const SoundTrack> track() const;

    // Publishes the latest picture due at `seconds` under `picture` (MemoryPictures)
    // unless it was published already, and lets the thread decode on.
    void ShowAt(double seconds, const std::string& picture);
    // Pictures from the beginning again.
    void Restart();

private:
    struct Frame {
        double time = 0;
        std::vector<std::uint8_t> rgba;
    };

    void Run();
    bool Open();
    void DecodeSound();
    // Reads and decodes until one picture is committed, the file ends or a restart or
    // quit is asked for. False at the end of the file.
    bool DecodeNextPicture();
    bool Convert(const AVFrame& frame, Frame& into);
    void Rewind();
    void Fail(const std::string& why);
    void Close();

    const std::filesystem::path file_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int videoStream_ = -1, audioStream_ = -1;
    int width_ = 0, height_ = 0;
    double startTime_ = 0, lastTime_ = -1, frameStep_ = 1.0 / 30;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_.
    bool ready_ = false, failed_ = false, ended_ = false, quit_ = false, restart_ = false;
    double length_ = 0;
    std::string failure_;
    std::shared_ptr<const SoundTrack> track_;
    std::vector<Frame> ring_;
    int head_ = 0, count_ = 0;

    std::thread thread_;
};

}  // namespace cid
