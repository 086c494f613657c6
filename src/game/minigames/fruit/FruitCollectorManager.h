#pragma once
// The rules of the fruit collector (minigame index 4): apples, pears and bananas fall
// one at a time at random places; catching the target of each kind wins, letting
// lostMaxCount fall to the ground loses. Every ten fruits caught make the game faster.
//
// A first play belongs to "Primeiro dia de aula": the win itself sets entry 4 to
// "success" and entry 5 to "active" and unlocks index 4. A replay (index 4 already
// unlocked) asks for 40 of each kind, pays 15 coins and 15 points for a win and sends
// its exits back to the scene it was started from. The outcome is final: once won or
// lost, the manager takes no catch, loss, pay or quest change any more.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class AudioManager;
class Text;

class FruitCollectorManager : public Behaviour {
public:
    static constexpr int kMinigameIndex = 4;
    static constexpr int kReplayTarget = 40;
    static constexpr int kReplayLostLimit = 15;
    static constexpr int kReplayCoins = 15;
    static constexpr int kReplayPoints = 15;
    static constexpr const char* kQuest = "Primeiro dia de aula";
    static constexpr int kQuestEntry = 4;
    static constexpr float kSpawnHeight = 6;
    static constexpr float kSpawnDepth = 3;
    static constexpr int kFruitsPerSpeedUp = 10;
    static constexpr float kShortestSpawnPause = 0.1f;

    enum Kind { kApple = 0, kPear = 1, kBanana = 2 };

    std::vector<TemplateRef> fruits;
    std::vector<Handle<GameObject>> apples;
    std::vector<Handle<GameObject>> pears;
    std::vector<Handle<GameObject>> bananas;
    std::vector<Handle<GameObject>> exitButtons;
    Handle<GameObject> winPanel;
    Handle<GameObject> losePanel;
    float minSpawnTime = 1;
    float maxSpawnTime = 3;
    std::vector<float> xPositions;
    Handle<Text> appleText;
    Handle<Text> bananaText;
    Handle<Text> pearText;
    Handle<Text> lostText;
    int appleMaxCount = 20;
    int bananaMaxCount = 20;
    int pearMaxCount = 20;
    int lostMaxCount = 15;
    int appleCount = 0;
    int bananaCount = 0;
    int pearCount = 0;
    int lostCount = 0;
    int totalCount = 0;
    bool victory = false;
    bool lose = false;
    bool replay = false;
    float fruitAcceleration = 0;
    float basketAcceleration = 0;
    Handle<AudioManager> audioManager;

    // A fruit of kind `type` was caught (0 apple, 1 pear, anything else banana).
    void CollectedFruit(int type);
    // A fruit reached the ground.
    void LostFruit();

    bool finished() const { return victory || lose; }

    void Start() override;

    static void DeclareFields(FieldSet<FruitCollectorManager>& f);

private:
    Routine Spawn();
    void Win();
    void Play(const char* sound);
};

}  // namespace cid
