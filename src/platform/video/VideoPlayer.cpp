/*
 * Drives one backend stream at a time and turns its polled status into notifications. EnsureOpen
 * obtains the stream, Update compares the status with what listeners were already told, and Stop
 * closes the stream and clears that memory, so the next one starts its notices afresh.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/video/Video.h"
#include "platform/video/VideoClips.h"

namespace cid {

CID_REGISTER_COMPONENT(VideoPlayer);

void VideoPlayer::DeclareFields(FieldSet<VideoPlayer>& f) {
    f.Add("clip", &VideoPlayer::clip).Add("playOnAwake", &VideoPlayer::playOnAwake);
    f.Add("isLooping", &VideoPlayer::isLooping).Add("targetTexture", &VideoPlayer::targetTexture);
    f.Method("Prepare", &VideoPlayer::Prepare).Method("Play", &VideoPlayer::Play);
    f.Method("Pause", &VideoPlayer::Pause).Method("Stop", &VideoPlayer::Stop);
}

bool VideoPlayer::EnsureOpen() {
    if (!isActiveAndEnabled() || clip.empty()) return false;
    if (stream_ != kNoStream && openClip_ == clip) return true;
    // Closes the stream of a previous clip before stream_ is overwritten; its id would otherwise
    // be lost and the stream left open.
    Stop();
    stream_ = Video::backend().Open(clip, targetTexture);
    openClip_ = clip;
    return true;
}

void VideoPlayer::Prepare() { EnsureOpen(); }

void VideoPlayer::Play() {
    if (!EnsureOpen()) return;
    VideoBackend& out = Video::backend();
    out.SetLooping(stream_, isLooping);
    out.Play(stream_);
}

void VideoPlayer::Pause() {
    if (stream_ != kNoStream) Video::backend().Pause(stream_);
}

void VideoPlayer::Stop() {
    if (stream_ != kNoStream) Video::backend().Stop(stream_);
    stream_ = kNoStream;
    openClip_.clear();
    preparedTold_ = false;
    endsTold_ = 0;
}

bool VideoPlayer::isPlaying() const { return stream_ != kNoStream && Video::backend().Status(stream_).playing; }
bool VideoPlayer::isPrepared() const { return stream_ != kNoStream && Video::backend().Status(stream_).prepared; }
double VideoPlayer::time() const { return stream_ != kNoStream ? Video::backend().Status(stream_).time : 0.0; }
double VideoPlayer::length() const { return clip.empty() ? 0.0 : VideoClips::Length(clip); }

void VideoPlayer::OnEnable() {
    // Since disabling closes the stream, enabling again starts the clip from its beginning.
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (stream_ == kNoStream) return;
    VideoBackend& out = Video::backend();
    // Passed on every frame, so a change to isLooping takes effect while the clip plays.
    out.SetLooping(stream_, isLooping);
    const VideoStatus s = out.Status(stream_);
    // Listeners may stop or restart the player; each notice is taken once.
    const VideoStream stream = stream_;
    if (s.prepared && !preparedTold_) {
        // Set before raising: a listener that calls Stop clears the flag, and setting it
        // afterwards would silence the notice of a stream it then opened.
        preparedTold_ = true;
        prepareCompleted.Raise(*this);
    }
    if (stream_ != stream) return;
    // Several ends may have passed since the last frame: with endsTold_ 1 and endsReached 3 the
    // notice is raised twice. A listener that stops or reopens the player changes stream_, which
    // drops the remaining notices of the old stream.
    while (endsTold_ < s.endsReached && stream_ == stream) {
        ++endsTold_;
        loopPointReached.Raise(*this);
    }
}

}  // namespace cid
