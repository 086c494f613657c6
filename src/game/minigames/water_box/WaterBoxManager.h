#pragma once
// The water box's rules, on "Game Manager": the countdown, victory when it runs out
// with water left, game over when the gauge is empty, and the result for the side
// quest "Problemas na Caixa Dagua" when the player leaves.
//
// A first play lasts `time` (60 s); a win sets "Water Box Concluido" and unlocks index
// 3, and leaving then completes entry 1 of the quest and opens entry 2. A replay (index
// 3 already unlocked) lasts 1.5 times as long, pays 15 coins and 15 points for a win
// and leaves the quest alone; its exits lead back to the scene the player came from. A play ends once: a lost game never wins, a won one is
// never lost. In calm mode an empty gauge loses nothing: the tank is still saved when
// the countdown runs out (its time stays as it is, since here a longer time is not a
// gentler one).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class UIManager;

class WaterBoxManager : public Behaviour {
public:
    static constexpr int kMinigameIndex = 3;
    static constexpr float kReplayTime = 1.5f;
    static constexpr int kReplayCoins = 15;
    static constexpr int kReplayPoints = 15;
    static constexpr const char* kQuest = "Problemas na Caixa Dagua";
    static constexpr const char* kDoneVariable = "Water Box Concluido";

    Handle<GameObject> victoryPanel;
    Handle<GameObject> gameOverPanel;
    std::vector<Handle<GameObject>> exitButtons;
    Handle<GameObject> questTracker;
    Handle<UIManager> uiManager;
    float time = 60;
    bool replay = false;
    // Set when the countdown has run out; the spawner stops then.
    bool victoryState = false;

    // The gauge is empty: the game-over panel, and the countdown hidden so no win follows;
    // nothing in calm mode.
    void GameOver();
    // The countdown ran out with water left.
    void VictoryCondition();
    bool lost() const { return lost_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<WaterBoxManager>& f);

private:
    bool lost_ = false;
    bool subscribed_ = false;
};

}  // namespace cid
