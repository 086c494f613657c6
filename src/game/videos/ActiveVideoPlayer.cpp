/*
 * Ties a video's playback to visibility: the callbacks for entering and leaving view start and
 * stop the player that Start looked up on the same object. If there is no player, both do nothing.
 */
#include "game/videos/ActiveVideoPlayer.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/video/VideoPlayer.h"

namespace cid {

CID_REGISTER_COMPONENT(ActiveVideoPlayer);

void ActiveVideoPlayer::Start() { videoPlayer = Handle<VideoPlayer>(GetComponent<VideoPlayer>()); }

void ActiveVideoPlayer::OnBecameVisible() {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->SetEnabled(true);
    player->Play();
}

void ActiveVideoPlayer::OnBecameInvisible() {
    VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    // Stopping, rather than pausing, is what makes the next Play begin from the start.
    player->Stop();
    player->SetEnabled(false);
}

}  // namespace cid
