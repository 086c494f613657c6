/*
 * Keeps a table of opened clips and moves a clip along the game clock only when a call asks about
 * it. Find runs Settle first, which adds the time since the previous lookup, shows the picture due
 * and lines the sound up with it. Nothing advances between calls, so Status has to be polled for
 * the picture to change. Stop goes to the table directly, as an entry about to be erased needs no
 * settling.
 */
#include "platform/backends/video/FfmpegVideo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/Audio.h"
#include "platform/backends/video/ClipDecoder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

double Now() {
    const World* w = World::Current();
    return w ? w->time().time : 0.0;
}

bool ClockRuns() {
    const World* w = World::Current();
    return !w || w->time().timeScale > 0;
}

}  // namespace

FfmpegVideo::FfmpegVideo(std::filesystem::path clipDir) : clipDir_(std::move(clipDir)) {}

FfmpegVideo::~FfmpegVideo() {
    for (auto& [id, s] : streams_) Silence(s);
}

// A name with a folder in it, such as "a/b", differs from its own filename() and gives an empty
// path, on which the decoder fails at once. "intro" gives intro.webm in the clip folder.
std::filesystem::path FfmpegVideo::FileOf(const std::string& clip) const {
    const std::filesystem::path name(clip);
    if (clip.empty() || name.filename() != name || clip == "." || clip == "..") return {};
    return clipDir_ / (clip + ".webm");
}

VideoStream FfmpegVideo::Open(const std::string& clip, const RenderTexture& target) {
    Stream s;
    s.decoder = std::make_unique<ClipDecoder>(FileOf(clip));
    s.picture = target.name;
    s.clip = clip;
    s.clock = Now();
    const VideoStream id = next_++;
    streams_.emplace(id, std::move(s));
    return id;
}

void FfmpegVideo::Silence(Stream& s) {
    if (s.voice != kNoVoice) Audio::backend().Stop(s.voice);
    s.voice = kNoVoice;
}

void FfmpegVideo::SyncSound(Stream& s, bool running) const {
    const std::shared_ptr<const SoundTrack> track = s.decoder->track();
    if (!track) return;
    AudioBackend& out = Audio::backend();
    if (!running) {
        if (s.voice != kNoVoice && out.State(s.voice) == VoiceState::Playing) out.Pause(s.voice);
        return;
    }
    if (s.voice != kNoVoice) {
        const VoiceState state = out.State(s.voice);
        if (state == VoiceState::Paused) out.Resume(s.voice);
        // At position 5.0 a voice at 4.9 is left alone; one at 4.7 is 0.3 off, so it is stopped
        // and started again at 5.0.
        if (state != VoiceState::Gone && std::abs(out.Time(s.voice) - s.position) <= kMaxDrift) return;
        // A voice that ends within the last kMaxDrift of its track has simply finished. Without
        // this check the tail would be started over again.
        if (state == VoiceState::Gone && s.position >= track->seconds() - kMaxDrift) return;
        Silence(s);
    }
    if (s.position < track->seconds()) s.voice = out.PlayTrack(track, s.position, 1.0f);
}

void FfmpegVideo::Settle(Stream& s) const {
    const double now = Now();
    const double elapsed = std::max(0.0, now - s.clock);
    // Moved up on every path, so time spent paused or preparing is never added to the position
    // later.
    s.clock = now;
    if (!s.failureTold && s.decoder->failed()) {
        s.failureTold = true;
        Log::Warningf("video \"{}\" cannot be played: {}", s.clip, s.decoder->failure());
    }
    if (!s.prepared) {
        if (!s.decoder->ready()) return;
        // Time spent preparing does not count as playing; the first picture shows at once.
        s.prepared = true;
        s.length = s.decoder->length();
        s.decoder->ShowAt(0, s.picture);
        return;
    }
    if (!s.wantsPlay) {
        SyncSound(s, false);
        return;
    }
    if (s.decoder->failed()) {
        s.wantsPlay = false;
        Silence(s);
        return;
    }
    s.position += elapsed;
    // A length of 0 gives no end to compare with, so the clip is over once the decoder has shown
    // its last picture.
    const bool over = s.length > 0 ? s.position >= s.length : s.decoder->exhausted();
    if (!over) {
        s.decoder->ShowAt(s.position, s.picture);
        SyncSound(s, ClockRuns());
        return;
    }
    Silence(s);
    if (s.loop && s.length > 0) {
        // One late call may span several laps: with length 4 and position 9, laps is 2, ends grows
        // by 2 and the position becomes 1. The sound, silenced above, starts again there on the
        // next Settle.
        const auto laps = static_cast<std::uint32_t>(s.position / s.length);
        s.ends += laps;
        s.position -= laps * s.length;
        s.decoder->Restart();
        return;
    }
    s.ends += 1;
    // Every picture is due at this time, so the clip stops on the latest one at hand.
    s.decoder->ShowAt(std::numeric_limits<double>::max(), s.picture);
    s.position = std::max(s.length, 0.0);
    s.wantsPlay = false;
}

FfmpegVideo::Stream* FfmpegVideo::Find(VideoStream stream) const {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return nullptr;
    Settle(it->second);
    return &it->second;
}

void FfmpegVideo::Play(VideoStream stream) {
    Stream* s = Find(stream);
    if (!s) return;
    // Play on a finished clip starts it over. Before the clip is prepared only the wish is kept,
    // and Settle acts on it later.
    if (s->prepared && s->position >= s->length && s->length > 0) {
        s->position = 0;
        s->decoder->Restart();
    }
    s->wantsPlay = true;
}

void FfmpegVideo::Pause(VideoStream stream) {
    Stream* s = Find(stream);
    if (!s || !s->wantsPlay) return;
    s->wantsPlay = false;
    SyncSound(*s, false);
}

void FfmpegVideo::Stop(VideoStream stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return;
    Silence(it->second);
    streams_.erase(it);
}

void FfmpegVideo::SetLooping(VideoStream stream, bool loop) {
    if (Stream* s = Find(stream)) s->loop = loop;
}

VideoStatus FfmpegVideo::Status(VideoStream stream) const {
    const Stream* s = Find(stream);
    if (!s) return {};
    return {s->prepared, s->prepared && s->wantsPlay, s->position, s->length, s->ends};
}

}  // namespace cid
