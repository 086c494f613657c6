/*
 * Runs one video at a time as a coroutine, from hiding the world to giving it back. StartPlayer
 * launches PlayVideo, which prepares the clip, waits, plays it and polls until it stops. The
 * player's end event only sets a flag that PlayVideo reads afterwards. Both the normal end and
 * Close lead to Finish, which restores the scene, pays any reward and deactivates the screen, so
 * its object must be activated again before the next video.
 */
#include "game/videos/StreamVideo.h"

#include "game/SceneNames.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "game/videos/VideosManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"

namespace cid {

CID_REGISTER_COMPONENT(StreamVideo);

void StreamVideo::DeclareFields(FieldSet<StreamVideo>& f) {
    f.Add("rawImage", &StreamVideo::rawImage)
        .Add("xp", &StreamVideo::xp)
        .Add("moneyValue", &StreamVideo::moneyValue)
        .Add("bonusPoints", &StreamVideo::bonusPoints);
    f.Method("StartPlayer", &StreamVideo::StartPlayer).Method("Close", &StreamVideo::Close);
}

void StreamVideo::Awake() {
    // These handles are taken once and kept, so Finish can reactivate the camera without having to
    // search for an inactive object.
    if (GameObject* camera = world().FindWithTag("MainCamera")) mainCamera = Handle<GameObject>(camera);
    videoPlayer = Handle<VideoPlayer>(GetComponent<VideoPlayer>());
    if (VideoPlayer* player = videoPlayer.get()) player->loopPointReached.Subscribe<&StreamVideo::OnEnd>(*this);
    if (GameObject* music = world().FindWithTag("Background Music"))
        backgroundMusic = Handle<AudioSource>(music->GetComponent<AudioSource>());
    if (Transform* parent = transform().parent()) videoCanvas = Handle<GameObject>(&parent->gameObject());
    if (GameObject* avatar = world().FindWithTag(names::kPlayerTag))
        playerManager = Handle<PlayerManagerScript>(avatar->GetComponent<PlayerManagerScript>());
}

void StreamVideo::OnDestroy() {
    // Pairs with the Subscribe in Awake, so the player does not call back into a destroyed
    // component.
    if (VideoPlayer* player = videoPlayer.get()) player->loopPointReached.Unsubscribe<&StreamVideo::OnEnd>(*this);
    // The quest list outlives the scene: a video cut short by a scene change gives it back.
    if (GameObject* tracker = hiddenTracker_.get()) tracker->SetActive(true);
}

void StreamVideo::OnEnd(VideoPlayer&) { reachedEnd_ = true; }

void StreamVideo::StartPlayer(int index) { StartCoroutine(PlayVideo(index)); }

Routine StreamVideo::PlayVideo(int index) {
    if (playing_) co_return;
    playing_ = true;
    // Cleared for each run, or the end of an earlier video would count for this one.
    reachedEnd_ = false;
    index_ = index;
    // The screen covers everything: the quest list, a canvas of its own, would show over it.
    if (GameObject* tracker = world().Find(kQuestTrackerHud)) {
        tracker->SetActive(false);
        // Remembered only when it was found, so Finish and OnDestroy show again just what this
        // video hid.
        hiddenTracker_ = Handle<GameObject>(tracker);
    }
    // Black, not the last video's picture, until this one is ready.
    if (RawImage* image = rawImage.get()) image->SetEnabled(false);
    if (GameObject* camera = mainCamera.get()) camera->SetActive(false);
    if (AudioSource* music = backgroundMusic.get()) music->Pause();
    if (VideoPlayer* player = videoPlayer.get()) player->Prepare();
    co_await WaitForSeconds(kPrepareWait);
    bool seenPlaying = false;
    // A clip not ready after the two second wait skips playback, and Finish is called with false.
    if (VideoPlayer* player = videoPlayer.get(); player && player->isPrepared()) {
        if (RawImage* image = rawImage.get()) {
            image->texture = player->targetTexture.name;
            image->SetEnabled(true);
        }
        player->Play();
        co_await NextFrame();
        // The handle is read again after each wait because the player may be gone by then. With
        // one second between checks, a video's end is noticed up to about a second late.
        for (player = videoPlayer.get(); player && player->isPlaying(); player = videoPlayer.get()) {
            seenPlaying = true;
            co_await WaitForSeconds(kPollInterval);
        }
    }
    // Both are required: playback may also stop without reaching the end, and an end event alone
    // does not show that the video was seen playing.
    Finish(seenPlaying && reachedEnd_);
}

void StreamVideo::Close() {
    if (!playing_) return;
    // The coroutine goes first; otherwise it would notice the stopped player at its next check and
    // run Finish a second time.
    StopAllCoroutines();
    if (VideoPlayer* player = videoPlayer.get()) player->Stop();
    Finish(false);
}

// Shared by the normal end and Close. Clearing playing_ is what lets a later StartPlayer or Watch
// get through.
void StreamVideo::Finish(bool watchedToEnd) {
    playing_ = false;
    if (GameObject* camera = mainCamera.get()) camera->SetActive(true);
    if (AudioSource* music = backgroundMusic.get()) music->UnPause();
    if (GameObject* tracker = hiddenTracker_.get()) tracker->SetActive(true);
    hiddenTracker_.reset();
    // The check must come before MarkAsWatched, which would make it fail. For a recorded video, a
    // second full viewing restores the scene but pays nothing.
    if (watchedToEnd && !VideosManager::HasWatched(index_)) {
        if (PlayerManagerScript* pm = playerManager.get()) {
            pm->ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), bonusPoints));
            pm->ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), moneyValue));
            pm->addXP(xp);
        }
        VideosManager::MarkAsWatched(index_);
    }
    // Deactivation is left to the end, after the scene is restored and the viewing recorded.
    if (GameObject* canvas = videoCanvas.get()) canvas->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace cid
