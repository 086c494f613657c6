#pragma once
// The rescue maze's rules, on the object tagged "GameManager": the countdown, the coin
// counter "Coin Text" ("x" and the count), victory when the avatar reaches the teddy
// bear, game over when the time runs out, and the result for the quest
// "Tapa-buracos Parte I: Resgate" when the player leaves.
//
// A first play lasts `time` (300 s) with every coin; a win pays the coins picked up,
// unlocks index 0 and, once the scene ends, marks the bear as rescued, completes entry
// 1 of the quest and opens entry 2. A replay (index 0 already unlocked) lasts half as
// long and keeps each coin with a chance of 20 in 100; a win pays the coins and leaves
// the quest alone, and its exits lead back to the scene the player came from. A play ends once: no win after the time ran out, no game over after
// a win. In calm mode the time is half as long again, and running out of it loses
// nothing: the countdown goes and the search goes on.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class Text;
class UIManager;

class MazeManager : public Behaviour {
public:
    static constexpr int kMinigameIndex = 0;
    static constexpr float kReplayTime = 0.5f;
    static constexpr int kReplayCoinChance = 20;
    static constexpr const char* kQuest = "Tapa-buracos Parte I: Resgate";
    static constexpr const char* kBear = "Senhor Almofadinhas";

    Handle<GameObject> victoryPanel;
    Handle<GameObject> gameOverPanel;
    Handle<GameObject> thermoImage;
    std::vector<Handle<GameObject>> exitButtons;
    Handle<UIManager> uiManager;
    float time = 300;
    Handle<Text> coinText;
    int coinCount = 0;
    bool victoryCondition = false;
    bool replay = false;

    // One more coin picked up.
    void updateCoins();
    // The bear is reached.
    void Victory();
    // Won or lost.
    bool finished() const { return victoryCondition || lost_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<MazeManager>& f);

private:
    void TimeIsUp();
    void GameOver();
    void Play(const char* sound);

    bool lost_ = false;
};

}  // namespace cid
