/*
 * Plays a video file ahead of time on its own thread: it opens the file, decodes the sound into
 * one track, goes back to the start and then keeps a ring of converted pictures filled. ShowAt
 * takes pictures out of the ring, which wakes the thread to decode more. mutex_ guards the ring's
 * head and count and the state flags, while decoding and conversion run outside it so callers wait
 * little. The FFmpeg contexts belong to the thread until the destructor has joined it.
 */
#include "platform/backends/video/ClipDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/render/MemoryPictures.h"

namespace cid {
namespace {

constexpr int kTrackRate = 44100;
constexpr int kTrackChannels = 2;

std::string Error(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

AVCodecContext* OpenDecoder(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    // One thread: decoding stays within its share of a core and the game keeps the rest.
    ctx->thread_count = 1;
    // avcodec_free_context also sets `ctx` to null, so a failure returns nullptr like the earlier
    // exits.
    if (avcodec_parameters_to_context(ctx, stream.codecpar) < 0 || avcodec_open2(ctx, codec, nullptr) < 0)
        avcodec_free_context(&ctx);
    return ctx;
}

}  // namespace

ClipDecoder::ClipDecoder(std::filesystem::path file) : file_(std::move(file)) {
    // The library's own messages would go to standard error; what matters is logged.
    av_log_set_level(AV_LOG_QUIET);
    // Started in the body, when the members Run uses have been initialised.
    thread_ = std::thread([this] { Run(); });
}

ClipDecoder::~ClipDecoder() {
    {
        // Set under the lock, so the change cannot fall between the thread's check of the flag and
        // its going to sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Must follow the join, since the thread uses these contexts until it returns.
    Close();
}

bool ClipDecoder::ready() const {
    std::lock_guard lock(mutex_);
    return ready_ && !failed_;
}

bool ClipDecoder::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

double ClipDecoder::length() const {
    std::lock_guard lock(mutex_);
    return length_;
}

bool ClipDecoder::exhausted() const {
    std::lock_guard lock(mutex_);
    // A pending restart does not count as the end, because the ring is about to be filled again.
    return ended_ && count_ == 0 && !restart_;
}

std::shared_ptr<const SoundTrack> ClipDecoder::track() const {
    std::lock_guard lock(mutex_);
    return track_;
}

// Publishes the latest picture due and drops the older ones with it. With pictures at 0, 0.04 and
// 0.08, asking for 0.05 shows the one at 0.04 and leaves 0.08 in the ring; if none is due, nothing
// is published.
void ClipDecoder::ShowAt(double seconds, const std::string& picture) {
    {
        std::lock_guard lock(mutex_);
        if (!ready_ || restart_ || count_ == 0) return;
        int due = -1;
        for (int i = 0; i < count_; ++i) {
            // Stopping at the first later picture relies on times that do not go back, which
            // Convert ensures.
            if (ring_[static_cast<std::size_t>((head_ + i) % kFramesAhead)].time > seconds) break;
            due = i;
        }
        if (due < 0) return;
        const Frame& f = ring_[static_cast<std::size_t>((head_ + due) % kFramesAhead)];
        // Done before head_ and count_ move and under the lock, since the thread may refill the
        // slot once it is released.
        MemoryPictures::Publish(picture, width_, height_, f.rgba.data());
        head_ = (head_ + due + 1) % kFramesAhead;
        count_ -= due + 1;
    }
    wake_.notify_all();
}

void ClipDecoder::Restart() {
    {
        std::lock_guard lock(mutex_);
        restart_ = true;
    }
    wake_.notify_all();
}

void ClipDecoder::Fail(const std::string& why) {
    std::lock_guard lock(mutex_);
    failed_ = true;
    failure_ = why;
}

std::string ClipDecoder::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

void ClipDecoder::Run() {
    if (!Open()) return;
    DecodeSound();
    Rewind();
    bool first = true;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Sleeps while the ring is full or the video has ended; a restart or a quit wakes it
            // in either state.
            wake_.wait(lock, [&] { return quit_ || restart_ || (!ended_ && count_ < kFramesAhead); });
            if (quit_ || failed_) return;
            if (restart_) {
                // The seek runs unlocked. restart_ stays set meanwhile, so ShowAt shows nothing
                // from the old position, and the ring is emptied in the same locked step that
                // clears the flag.
                lock.unlock();
                Rewind();
                lock.lock();
                count_ = 0;
                ended_ = false;
                restart_ = false;
                continue;
            }
        }
        const bool more = DecodeNextPicture();
        std::lock_guard lock(mutex_);
        if (!more) ended_ = true;
        // Ready once a first picture waits in the ring, or when the video ended without giving
        // one.
        if (first && (count_ > 0 || ended_)) {
            ready_ = true;
            first = false;
        }
    }
}

// Returns false after recording the reason. Whatever was opened by then is left for Close.
bool ClipDecoder::Open() {
    if (file_.empty()) {
        Fail("not a clip name");
        return false;
    }
    if (avformat_open_input(&format_, file_.c_str(), nullptr, nullptr) < 0) {
        Fail("no such file, or not a video");
        return false;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) {
        Fail("its streams cannot be read");
        return false;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (videoStream_ < 0 || !(video_ = OpenDecoder(*format_->streams[videoStream_]))) {
        Fail("no picture stream that can be decoded");
        return false;
    }
    width_ = video_->width;
    height_ = video_->height;
    // Checked before the ring is allocated, because each of its slots holds a full picture of this
    // size.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
        Fail("pictures of an unreasonable size");
        return false;
    }
    // A missing or undecodable sound stream is no failure: audio_ stays null and DecodeSound
    // returns at once.
    if (audioStream_ >= 0) audio_ = OpenDecoder(*format_->streams[audioStream_]);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    scaler_ = sws_getContext(width_, height_, video_->pix_fmt, width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                             nullptr, nullptr, nullptr);
    if (!packet_ || !frame_ || !scaler_) {
        Fail("out of memory");
        return false;
    }
    const AVStream& stream = *format_->streams[videoStream_];
    // Some files start their clock above zero; Convert subtracts this so that the clip begins at
    // 0.
    if (stream.start_time != AV_NOPTS_VALUE) startTime_ = static_cast<double>(stream.start_time) * av_q2d(stream.time_base);
    // Seconds per picture, 0.04 at 25 per second, used for pictures that carry no timestamp.
    if (stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0) frameStep_ = 1 / av_q2d(stream.avg_frame_rate);
    // The container's duration is in microseconds, so 12500000 is 12.5 seconds. The stream's own
    // duration is the fallback, and 0 means unknown.
    double length = format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0;
    if (length <= 0 && stream.duration > 0) length = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    std::lock_guard lock(mutex_);
    length_ = length;
    ring_.resize(kFramesAhead);
    // Sized once here: Run's thread later writes into a slot without the lock, so the ring must
    // not be reallocated.
    for (Frame& f : ring_) f.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    return true;
}

// Reads the file through to its end for the sound, which is why Run rewinds before decoding
// pictures.
void ClipDecoder::DecodeSound() {
    if (!audio_) return;
    SwrContext* resampler = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kTrackRate, &audio_->ch_layout,
                            audio_->sample_fmt, audio_->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
        swr_free(&resampler);
        return;  // the pictures play in silence
    }
    auto track = std::make_shared<SoundTrack>();
    track->rate = kTrackRate;
    track->channels = kTrackChannels;
    const double length = this->length();
    // One second to spare avoids regrowing the buffer: a 10 second clip reserves 11 * 44100 * 2 =
    // 970200 samples.
    if (length > 0) track->samples.reserve(static_cast<std::size_t>((length + 1) * kTrackRate * kTrackChannels));
    const auto append = [&](const AVFrame* f) {
        // An upper bound that includes samples held back by the resampler. The track grows by this
        // much, then is cut to what the conversion made.
        const int room = swr_get_out_samples(resampler, f ? f->nb_samples : 0);
        if (room <= 0) return;
        const std::size_t at = track->samples.size();
        track->samples.resize(at + static_cast<std::size_t>(room) * kTrackChannels);
        auto* out = reinterpret_cast<std::uint8_t*>(track->samples.data() + at);
        const int made = swr_convert(resampler, &out, room, f ? const_cast<const std::uint8_t**>(f->extended_data) : nullptr,
                                     f ? f->nb_samples : 0);
        track->samples.resize(at + static_cast<std::size_t>(std::max(made, 0)) * kTrackChannels);
    };
    const auto drain = [&] {
        while (avcodec_receive_frame(audio_, frame_) == 0) {
            append(frame_);
            av_frame_unref(frame_);
        }
    };
    while (av_read_frame(format_, packet_) >= 0) {
        // Emptied after each packet, since a decoder with unread output can refuse more input.
        if (packet_->stream_index == audioStream_ && avcodec_send_packet(audio_, packet_) == 0) drain();
        av_packet_unref(packet_);
        std::lock_guard lock(mutex_);
        // Lets the destructor stop a long file early instead of waiting for its whole sound.
        if (quit_) break;
    }
    // A null packet makes the decoder give up its delayed frames, and append(nullptr) then does
    // the same for the resampler's tail.
    avcodec_send_packet(audio_, nullptr);
    drain();
    append(nullptr);
    swr_free(&resampler);
    std::lock_guard lock(mutex_);
    // Handed over after the last write, so callers of track() share samples this thread no longer
    // changes.
    track_ = std::move(track);
}

void ClipDecoder::Rewind() {
    av_seek_frame(format_, -1, 0, AVSEEK_FLAG_BACKWARD);
    // Drops pictures buffered from the old position and ends the drained state, without which the
    // decoder would refuse packets after reaching the end.
    avcodec_flush_buffers(video_);
    // Below zero means no picture since the rewind, so Convert does not hold new times to the old
    // ones.
    lastTime_ = -1;
}

// Asks the decoder for a picture first and feeds it packets until one comes out. True can also
// mean that a restart or quit interrupted it, or that the picture was not usable; false means the
// end or a read error.
bool ClipDecoder::DecodeNextPicture() {
    for (;;) {
        const int got = avcodec_receive_frame(video_, frame_);
        if (got == 0) {
            int slot = 0;
            {
                std::lock_guard lock(mutex_);
                // Stays valid after unlocking: ShowAt adds to head_ what it takes from count_, so
                // their sum modulo the ring does not change.
                slot = (head_ + count_) % kFramesAhead;
            }
            // The slot is outside what the main thread reads until it is counted in.
            Frame& into = ring_[static_cast<std::size_t>(slot)];
            const bool converted = Convert(*frame_, into);
            av_frame_unref(frame_);
            std::lock_guard lock(mutex_);
            // Left uncounted, a picture decoded before the restart is not shown, and its slot is
            // written again later.
            if (restart_ || quit_) return true;
            if (converted) ++count_;
            return true;
        }
        if (got == AVERROR_EOF) return false;
        const int read = av_read_frame(format_, packet_);
        if (read == AVERROR_EOF) {
            // At the end of the file the decoder still holds delayed pictures; the null packet
            // releases them, and then it reports AVERROR_EOF above.
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        if (read < 0) {
            Fail("reading broke off: " + Error(read));
            return false;
        }
        if (packet_->stream_index == videoStream_) avcodec_send_packet(video_, packet_);
        av_packet_unref(packet_);
        std::lock_guard lock(mutex_);
        if (restart_ || quit_) return true;
    }
}

bool ClipDecoder::Convert(const AVFrame& frame, Frame& into) {
    // The scaler and the slots are made for the size found at opening, so a picture of another
    // size is dropped.
    if (frame.width != width_ || frame.height != height_) return false;
    const std::int64_t stamp = frame.best_effort_timestamp;
    const AVStream& stream = *format_->streams[videoStream_];
    double time = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * av_q2d(stream.time_base) - startTime_
                                          : lastTime_ + frameStep_;
    // Keeps times from going back, and the first from being negative, as ShowAt's search needs.
    time = std::max(time, lastTime_ < 0 ? 0.0 : lastTime_);
    lastTime_ = time;
    into.time = time;
    // Written from the last row up: textures run bottom row first.
    const int row = width_ * 4;
    // Starts at the last row with a negative stride: for a 2 by 4 picture, rows are 8 bytes and
    // writing begins at byte 24, moving back 8 each row.
    std::uint8_t* dst[4] = {into.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(height_ - 1)};
    int stride[4] = {-row};
    sws_scale(scaler_, frame.data, frame.linesize, 0, height_, dst, stride);
    return true;
}

void ClipDecoder::Close() {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

}  // namespace cid
