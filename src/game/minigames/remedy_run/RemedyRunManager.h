#pragma once
// The rules of the remedy run (minigame index 2): the countdown, the life hearts and the
// remedy counter, the win at maxRemedyCount remedies, the loss at 0 lives or when the
// time is up, the reward of a replay and the quest result of a first win.
//
// A first play belongs to "Salva Vidas": a win, once the player leaves the scene, sets
// entry 5 to "success" and entry 6 to "active" and unlocks index 2. A replay (index 2
// already unlocked) has 0.7 of the time, pays 15 coins and 15 points for a win and sends
// its exits back to the scene it was started from. Won or lost, time stands still and
// the outcome is final: nothing after it can win, lose or pay again. In calm mode the
// time is half as long again.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Image;
class Text;
class UIManager;

class RemedyRunManager : public Behaviour {
public:
    static constexpr int kMinigameIndex = 2;
    static constexpr float kReplayTimeFactor = 0.7f;
    static constexpr int kReplayCoins = 15;
    static constexpr int kReplayPoints = 15;
    static constexpr const char* kQuest = "Salva Vidas";
    static constexpr int kQuestEntry = 5;

    std::vector<Handle<Image>> lifeHearth;
    Handle<Text> remedyText;
    Handle<GameObject> gameOverPanel;
    Handle<GameObject> winnerPanel;
    bool victoryCondition = false;
    bool replay = false;
    Handle<GameObject> questTracker;
    int maxRemedyCount = 70;
    float time = 180;
    std::vector<Handle<GameObject>> exitButtons;
    Handle<UIManager> uiManager;

    void UpdateRemedyCount(int remedyCount);
    void UpdateLives(int lives);
    void GameOver();

    bool lost() const { return lost_; }
    // Won or lost.
    bool finished() const { return victoryCondition || lost_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<RemedyRunManager>& f);

private:
    void Play(const char* sound);

    bool lost_ = false;
};

}  // namespace cid
