#pragma once
// Plays a video clip into `targetTexture`. Prepare() opens the clip and raises
// `prepareCompleted` once it can play; Play() prepares first when needed. Reaching
// the end raises `loopPointReached`; a clip that does not loop then stops playing.
// Listeners are behaviours, skipped once they are gone.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/notify/Notification.h"
#include "platform/render/RenderTexture.h"
#include "platform/video/VideoBackend.h"

namespace cid {

class VideoPlayer : public Behaviour {
public:
    std::string clip;  // clip name
    bool playOnAwake = true;  // plays `clip` whenever the player is enabled
    bool isLooping = false;
    RenderTexture targetTexture;

    Notification<VideoPlayer&> prepareCompleted;
    Notification<VideoPlayer&> loopPointReached;

    // A player that is disabled or on an inactive object, or has no clip, does nothing.
    void Prepare();
    void Play();
    void Pause();
    // Closes the clip: playing and prepared both end, and time goes back to 0.
    void Stop();

    bool isPlaying() const;
    bool isPrepared() const;
    double time() const;
    // Of `clip`, whether opened or not.
    double length() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void DeclareFields(FieldSet<VideoPlayer>& f);

private:
    // Opens `clip` unless it is the clip already open.
    bool EnsureOpen();

    VideoStream stream_ = kNoStream;
    std::string openClip_;
    bool preparedTold_ = false;
    std::uint32_t endsTold_ = 0;
};

}  // namespace cid
