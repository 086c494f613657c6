#pragma once
// The report maze's rules, on the object tagged "GameManager": the step budget shown as
// "Passos: " and the steps left, the direction arrows, victory and game over, and the
// result for the quest "Tapa-buracos Parte II: Denúncia" when the player leaves.
//
// A first play has `stepCount` steps (100) and a win completes entry 3 of the quest and
// opens entry 4 once the scene ends. A replay (index 1 already unlocked) has 70 % of
// the steps, pays 10 coins and 10 points for a win, leaves the quest alone and sends
// its exits back to the scene the player came from. Either
// way a win unlocks index 1. A play ends once, won or lost: later steps, arrivals and
// objectives change nothing.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class AudioManager;
class Compass;
class GameObject;
class MazeReportPlayer;
class Text;

class MazeReportManager : public Behaviour {
public:
    static constexpr int kMinigameIndex = 1;
    static constexpr float kReplaySteps = 0.7f;
    static constexpr int kReplayCoins = 10;
    static constexpr int kReplayPoints = 10;
    static constexpr const char* kQuest = "Tapa-buracos Parte II: Denúncia";

    int stepCount = 100;
    Handle<Text> stepsText;
    std::vector<Handle<GameObject>> exitButtons;
    Handle<GameObject> gameOverPanel;
    Handle<GameObject> victoryPanel;
    Handle<GameObject> frontArrow;
    Handle<GameObject> backArrow;
    Handle<GameObject> leftArrow;
    Handle<GameObject> rightArrow;
    bool victoryCondition = false;
    bool replay = false;
    Handle<GameObject> questTracker;
    Handle<Compass> compassScript;
    Handle<MazeReportPlayer> playerScript;
    Handle<AudioManager> audio;

    // One step spent: the avatar left a trigger volume. The last one loses.
    void UpdateStepsCount();
    void Victory();
    // Shows exactly the arrows whose flag is set.
    void UpdateArrows(bool turnForward, bool turnBack, bool turnLeft, bool turnRight);
    void RemoveObjective(const GameObject& objective);
    // Won or lost.
    bool finished() const { return victoryCondition || lost_; }

    void Start() override;
    void OnDestroy() override;

    static void DeclareFields(FieldSet<MazeReportManager>& f);

private:
    void ShowSteps();

    bool lost_ = false;
};

}  // namespace cid
