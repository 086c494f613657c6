#pragma once
// The status display on "Main Canvas": score and money totals with their change
// labels, the level texts, the level bars and the player's name. It owns the level
// rule: experience is counted into the bar a step every 0.03 s, and each wrap of the
// bar raises the level.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class AudioManager;
class PlayerManagerScript;
class Slider;
class Text;

class UIPlayerValues : public Behaviour {
public:
    static constexpr double kFillStepSeconds = 0.03;

    Handle<GameObject> scoreUpdate;
    Handle<GameObject> moneyUpdate;
    std::vector<Handle<Text>> scoreValues;
    std::vector<Handle<Text>> moneyValues;
    std::vector<Handle<Text>> playerLevel;
    std::vector<Handle<Slider>> playerLevelProgress;  // the first is the reference bar
    Handle<Text> playerName;
    // Shown, from the start, each time a level is won (a Burst); optional.
    Handle<GameObject> levelUpBurst;
    Handle<PlayerManagerScript> playerManager;

    // Totals: "0" before a single digit ("07"), after the sign when negative ("-05").
    static void FormatTotal(int value, std::string& out);

    void SetScoreText(int score);
    void SetMoneyText(int money);
    void setLevelText(int level);  // "Nivel <level>"
    // The new total and a change label: "+4", "-3".
    void UpdateScore(int score, int amount);
    void UpdateMoney(int money, int amount);
    // Counts `amount` steps into the bars, animated, and returns the bar's value once
    // all of them are counted. An award during a running fill joins it.
    int UpdateLevel(int amount);
    // The scene-start refill: climbs to min(experience, max - 1), never wrapping.
    void RefillLevel(int experience);

    void Start() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<UIPlayerValues>& f);

private:
    struct BarReading {
        int value;
        int max;
    };
    bool ReadReferenceBar(BarReading& out) const;
    void BeginFill(int start, int max, std::int64_t steps);
    Routine Fill();
    void FinishFillAtOnce();
    // Tells the statistics how many wraps the steps still waiting will make.
    void ReportLevelsOwed() const;
    void SetBars(int value);
    void RaiseLevel(std::int64_t count, bool celebrate);
    void SetLabel(const Handle<GameObject>& label, std::string_view text);
    void StartFade(const Handle<GameObject>& label);

    bool filling_ = false;
    std::int64_t pendingSteps_ = 0;
    std::int64_t currentXp_ = 0;
    std::int64_t maxValue_ = 1;
    RoutineHandle fill_;
    Handle<AudioManager> audioManager_;
};

}  // namespace cid
