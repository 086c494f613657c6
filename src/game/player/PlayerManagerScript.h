#pragma once
// The player statistics: score ("Pontos"), level, experience, money ("Moedas"), name
// and gender. They are process-wide, so they outlive every scene; every other part of
// the game changes them only through the operations here.
//
// The behaviour sits on the avatar (the object tagged "Player"): on its first frame it
// mirrors the statistics into the dialogue service and shows them on the status
// display of "Main Canvas", and it forwards every later change to that display.
// Awards are absolute values built from the getters, in the order score, money,
// experience:
//
//   pm.ChangeScore(SaturatingAdd(PlayerManagerScript::GetScore(), points));
//   pm.ChangeMoney(SaturatingAdd(PlayerManagerScript::GetMoney(), coins));
//   pm.addXP(xp);

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class OverrideActorName;
class UIPlayerValues;

class PlayerManagerScript : public Behaviour {
public:
    // Chooses the male or female avatar and skin set.
    static bool isMale;

    static int GetScore() { return score; }
    static int GetLevel() { return level; }
    // The level once the level bar has counted every step of experience still waiting:
    // what a save holds, so a save made while the bar fills keeps the levels it owes.
    static int GetSettledLevel();
    static int GetExp() { return experience; }
    static int GetMoney() { return money; }
    static const std::string& GetName() { return name; }

    // Adds to the total without a display (minigames); the sum stops at the int limits.
    static void ChangeScoreStatic(int amount);
    static void ChangeMoneyStatic(int amount);
    // Keeps the name unless the new one has something besides spaces; characters a
    // save file cannot hold are dropped first.
    static void changeName(const std::string& newName);
    // Raises the level `count` times (saturating) and returns the new level: the level
    // rule's rises, also those a status display owed when it went away mid-fill.
    static int AddLevels(std::int64_t count);
    // The levels a running fill of the level bar will still raise; the status display
    // keeps this current while it fills.
    static void SetLevelsOwed(std::int64_t count) { levelsOwed = count; }

    // A loaded game's statistics, as they were saved.
    static void Restore(std::string savedName, bool male, int savedScore, int savedLevel, int savedExperience,
                        int savedMoney);
    // A new game: score, money and experience 0, level 1, every remembered position
    // forgotten; the name and gender stay.
    static void ResetAll();

    // Absolute values: set the total, show the change, write the dialogue mirror.
    void ChangeScore(int _score);
    void ChangeMoney(int _money);
    // Counts `xp` steps into the level bar; levels rise as it wraps. Without a status
    // display nothing changes.
    void addXP(int xp);
    int IncreaseLevel();

    Handle<OverrideActorName> overrideName;
    Handle<UIPlayerValues> uiPlayer;

    void Awake() override;
    void Start() override;

    static void DeclareFields(FieldSet<PlayerManagerScript>& f);

private:
    friend struct PlayerStatsReset;

    static int score;
    static int level;
    static int experience;
    static int money;
    static std::string name;
    static std::int64_t levelsOwed;
};

}  // namespace cid
