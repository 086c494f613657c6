/*
 * Simulates playback by arithmetic on the world's clock, with no timer of its own: a stream moves
 * forward only when Find looks it up, because Find runs Settle first. Calls that take a stream id
 * therefore act on its present state, and Prepared and EndReached are recorded at the time of that
 * lookup, not at the moment they fell due.
 */
#include "platform/video/HeadlessVideo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/video/VideoClips.h"

namespace cid {
namespace {

double Now() {
    const World* w = World::Current();
    return w ? w->time().time : 0.0;
}

std::uint64_t Frame() {
    const World* w = World::Current();
    return w ? w->time().frameCount : 0;
}

}  // namespace

void HeadlessVideo::Record(VideoEvent::Kind kind, const Stream& s) const {
    events_.push_back({kind, s.clip, s.target, Frame(), Now()});
    if (events_.size() > kKeptEvents) events_.pop_front();
}

// The first lookup in a later frame than the opening one only marks the stream prepared. Without a
// current world the frame stays 0, so nothing opened there gets prepared.
void HeadlessVideo::Settle(Stream& s) const {
    const double now = Now();
    // Clamped so that a clock reading lower than last time cannot move the position backwards.
    const double elapsed = std::max(0.0, now - s.clock);
    s.clock = now;
    if (!s.prepared) {
        if (Frame() <= s.openedFrame) return;
        // Time spent preparing does not count as playing.
        s.prepared = true;
        Record(VideoEvent::Kind::Prepared, s);
        return;
    }
    if (!s.wantsPlay) return;
    s.position += elapsed;
    if (s.position < s.length) return;
    if (s.loop && s.length > 0) {
        // A late lookup may span several laps: at position 23 of a 10 second clip, laps is 2, ends
        // grows by 2 and position becomes 3, yet a single EndReached is recorded.
        const auto laps = static_cast<std::uint32_t>(s.position / s.length);
        s.ends += laps;
        s.position -= laps * s.length;
    } else {
        s.ends += 1;
        s.position = s.length;
        s.wantsPlay = false;
    }
    Record(VideoEvent::Kind::EndReached, s);
}

HeadlessVideo::Stream* HeadlessVideo::Find(VideoStream stream) const {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return nullptr;
    Settle(it->second);
    return &it->second;
}

VideoStream HeadlessVideo::Open(const std::string& clip, const RenderTexture& target) {
    Stream s;
    s.clip = clip;
    s.target = target.name;
    // The length is fixed here; declaring another one later does not change an open stream.
    s.length = VideoClips::Length(clip);
    s.openedFrame = Frame();
    s.clock = Now();
    Record(VideoEvent::Kind::Open, s);
    const VideoStream id = next_++;
    streams_.emplace(id, std::move(s));
    return id;
}

void HeadlessVideo::Play(VideoStream stream) {
    Stream* s = Find(stream);
    if (!s) return;
    // A clip that ran out stays at its full length, so playing it again has to rewind first.
    if (s->position >= s->length) s->position = 0;
    s->wantsPlay = true;
    Record(VideoEvent::Kind::Play, *s);
}

void HeadlessVideo::Pause(VideoStream stream) {
    Stream* s = Find(stream);
    if (!s || !s->wantsPlay) return;
    s->wantsPlay = false;
    Record(VideoEvent::Kind::Pause, *s);
}

void HeadlessVideo::Stop(VideoStream stream) {
    Stream* s = Find(stream);
    if (!s) return;
    // Recorded before the erase, which destroys the stream that s points to.
    Record(VideoEvent::Kind::Stop, *s);
    streams_.erase(stream);
}

void HeadlessVideo::SetLooping(VideoStream stream, bool loop) {
    if (Stream* s = Find(stream)) s->loop = loop;
}

VideoStatus HeadlessVideo::Status(VideoStream stream) const {
    const Stream* s = Find(stream);
    if (!s) return {};
    return {s->prepared, s->prepared && s->wantsPlay, s->position, s->length, s->ends};
}

std::size_t HeadlessVideo::Count(VideoEvent::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const VideoEvent& e) { return e.kind == kind; }));
}

}  // namespace cid
