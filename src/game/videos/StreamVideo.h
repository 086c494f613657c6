#pragma once
// The video screen's player: hides the world camera, pauses the background music,
// plays a video, then brings both back and rewards the first complete viewing of each
// video. Only a video seen playing and run to its end pays; one that cannot be opened,
// or is closed early, restores the world and pays nothing. Presses during a video do
// nothing. While the screen shows, the quest list is hidden too, and the picture stays
// black until the video is ready.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class AudioSource;
class PlayerManagerScript;
class RawImage;
class VideoPlayer;

class StreamVideo : public Behaviour {
public:
    Handle<PlayerManagerScript> playerManager;
    Handle<RawImage> rawImage;
    Handle<VideoPlayer> videoPlayer;
    Handle<AudioSource> backgroundMusic;
    Handle<GameObject> videoCanvas;
    Handle<GameObject> mainCamera;
    int xp = 15;
    int moneyValue = 10;
    int bonusPoints = 20;

    // How long the player gets to open its clip, and how often the end is looked for.
    static constexpr double kPrepareWait = 2;
    static constexpr double kPollInterval = 1;
    static constexpr const char* kQuestTrackerHud = "Quest Tracker HUD";

    Routine PlayVideo(int index);
    void StartPlayer(int index);
    // The screen's close button: ends the video early.
    void Close();
    bool playing() const { return playing_; }

    void Awake() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<StreamVideo>& f);

private:
    void OnEnd(VideoPlayer& player);
    void Finish(bool watchedToEnd);

    Handle<GameObject> hiddenTracker_;
    bool playing_ = false;
    bool reachedEnd_ = false;
    int index_ = -1;
};

}  // namespace cid
