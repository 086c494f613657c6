/*
 * Leaves the playing to the page and keeps a table of streams whose ids the page's functions
 * share. Status does the regular work: it reads the page's numbers, then Settle passes on a
 * stopped or running game clock and publishes a new picture. Without Status calls neither happens.
 * A stream whose name was refused stays in the table but is never mentioned to the page.
 */
#include "platform/backends/web/WebVideo.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MemoryPictures.h"

// The page's side, in video.js.
extern "C" {
void cid_video_open(unsigned id, const char* clip);
void cid_video_play(unsigned id);
void cid_video_pause(unsigned id);
void cid_video_hold(unsigned id, int hold);
void cid_video_close(unsigned id);
void cid_video_loop(unsigned id, int loop);
// prepared, playing, time, length, ends reached, failed.
void cid_video_status(unsigned id, double* out);
// Nonzero means the buffer was filled with a picture to publish.
int cid_video_frame(unsigned id, std::uint8_t* rgba, int width, int height);
}

namespace cid {
namespace {

// The order is that of the numbers the page writes; kFields, kept last, sizes the array that
// receives them.
enum StatusField { kPrepared, kPlaying, kTime, kLength, kEnds, kFailed, kFields };

bool PlainFileName(const std::string& clip) {
    const std::filesystem::path name(clip);
    return !clip.empty() && name.filename() == name && clip != "." && clip != "..";
}

bool ClockRuns() {
    const World* w = World::Current();
    return !w || w->time().timeScale > 0;
}

}  // namespace

WebVideo::~WebVideo() {
    for (auto& [id, s] : streams_)
        if (s.opened) cid_video_close(id);
}

VideoStream WebVideo::Open(const std::string& clip, const RenderTexture& target) {
    Stream s;
    s.clip = clip;
    s.picture = target.name;
    // The buffer is sized from these, so they stay within 1 and kMaxSide: 0 becomes 1 and 5000
    // becomes 4096.
    s.width = std::clamp(target.width, 1, kMaxSide);
    s.height = std::clamp(target.height, 1, kMaxSide);
    const VideoStream id = next_++;
    // A refused name still gets an id and an entry, so that Status can report the failure.
    if (PlainFileName(clip)) {
        s.opened = true;
        cid_video_open(id, clip.c_str());
    }
    streams_.emplace(id, std::move(s));
    return id;
}

void WebVideo::Play(VideoStream stream) {
    if (auto it = streams_.find(stream); it != streams_.end() && it->second.opened) cid_video_play(stream);
}

void WebVideo::Pause(VideoStream stream) {
    if (auto it = streams_.find(stream); it != streams_.end() && it->second.opened) cid_video_pause(stream);
}

void WebVideo::Stop(VideoStream stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return;
    if (it->second.opened) cid_video_close(stream);
    streams_.erase(it);
}

void WebVideo::SetLooping(VideoStream stream, bool loop) {
    if (auto it = streams_.find(stream); it != streams_.end() && it->second.opened) cid_video_loop(stream, loop);
}

void WebVideo::Settle(VideoStream id, Stream& s) const {
    const bool hold = !ClockRuns();
    // The page is told only when the clock stops or starts, not on every call.
    if (hold != s.held) {
        s.held = hold;
        cid_video_hold(id, hold);
    }
    if (!s.picture.empty()) {
        // Four bytes a pixel, so 640 by 360 takes 921600 bytes. The size of a stream never
        // changes, so one allocation lasts its lifetime.
        if (s.rgba.empty()) s.rgba.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
        if (cid_video_frame(id, s.rgba.data(), s.width, s.height))
            MemoryPictures::Publish(s.picture, s.width, s.height, s.rgba.data());
    }
}

VideoStatus WebVideo::Status(VideoStream stream) const {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return {};
    Stream& s = it->second;
    // Zeroed so that a stream the page never opened reads as unprepared, with no time, length or
    // ends.
    double f[kFields] = {};
    if (s.opened) {
        cid_video_status(stream, f);
        // The numbers are read before the clock is passed on, so the effect of a new hold shows in
        // a later Status.
        if (!f[kFailed]) Settle(stream, s);
    }
    if ((!s.opened || f[kFailed]) && !s.failureTold) {
        s.failureTold = true;
        Log::Warningf("video \"{}\" cannot be played: {}", s.clip,
                      s.opened ? "the browser could not open videos/" + s.clip + " (.mp4 or .webm)" : "not a clip name");
    }
    return {f[kPrepared] != 0, f[kPlaying] != 0, f[kTime], f[kLength], static_cast<std::uint32_t>(f[kEnds])};
}

}  // namespace cid
