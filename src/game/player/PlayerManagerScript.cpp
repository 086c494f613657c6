/*
 * Holds the player's statistics in static members and mirrors them to dialogue variables and the
 * status display. The static operations need no avatar in the scene and write at most the dialogue
 * variables; the instance ones also tell the display found through uiPlayer. Start copies the
 * current statics to both mirrors, so values set by Restore or ResetAll show up when the next
 * avatar starts. Levels still owed by a running bar fill are counted apart from the level.
 */
#include "game/player/PlayerManagerScript.h"

#include "game/SceneNames.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/player/SaturatingInt.h"
#include "game/player/SaveSafeText.h"
#include "game/player/UIPlayerValues.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/OverrideActorName.h"
#include "platform/scene/WorldDump.h"

namespace cid {

CID_REGISTER_COMPONENT(PlayerManagerScript);

namespace {

// The name before the player types one, and the dialogue database's actor for the player.
constexpr const char* kDefaultName = "Player";
constexpr const char* kPlayerActor = "Player";

}  // namespace

bool PlayerManagerScript::isMale = true;
int PlayerManagerScript::score = 0;
int PlayerManagerScript::level = 1;
int PlayerManagerScript::experience = 0;
int PlayerManagerScript::money = 0;
std::string PlayerManagerScript::name = kDefaultName;
std::int64_t PlayerManagerScript::levelsOwed = 0;

// Process-wide reset, a friend so that it reaches the private statics. Unlike ResetAll it also
// puts back name and gender, and it leaves positions alone, since PlayerPositionPersist registers
// its own reset.
struct PlayerStatsReset {
    static void Reset() {
        PlayerManagerScript::isMale = true;
        PlayerManagerScript::score = 0;
        PlayerManagerScript::level = 1;
        PlayerManagerScript::experience = 0;
        PlayerManagerScript::money = 0;
        PlayerManagerScript::name = kDefaultName;
        PlayerManagerScript::levelsOwed = 0;
    }
};

namespace {

[[maybe_unused]] const bool kRegistered = StaticState::Register("PlayerManagerScript", &PlayerStatsReset::Reset);

// The statistics as numbers, and who the player is.
[[maybe_unused]] const bool kDumped = WorldDump::AddState("player", [](World&, WorldDump::Properties& out) {
    out.emplace_back("name", WorldDump::Quote(PlayerManagerScript::GetName()));
    out.emplace_back("gender", WorldDump::Quote(PlayerManagerScript::isMale ? "male" : "female"));
    out.emplace_back("score", std::to_string(PlayerManagerScript::GetScore()));
    out.emplace_back("money", std::to_string(PlayerManagerScript::GetMoney()));
    // The level as raised so far, without the levels a fill still owes.
    out.emplace_back("level", std::to_string(PlayerManagerScript::GetLevel()));
    out.emplace_back("experience", std::to_string(PlayerManagerScript::GetExp()));
});

constexpr const char* kScoreVariable = "Pontos";
constexpr const char* kMoneyVariable = "Moedas";

}  // namespace

void PlayerManagerScript::DeclareFields(FieldSet<PlayerManagerScript>& f) {
    f.Method("ChangeScore", &PlayerManagerScript::ChangeScore);
    f.Method("ChangeMoney", &PlayerManagerScript::ChangeMoney);
    f.Method("addXP", &PlayerManagerScript::addXP);
    // Without the status display the statistics still change, unseen.
    f.Find("uiPlayer", &PlayerManagerScript::uiPlayer, ByName(names::kMainCanvas), LookupWhen::FirstFrame,
           Need::Optional);
}

void PlayerManagerScript::ChangeScoreStatic(int amount) {
    // Near the limit the sum sticks: 2147483640 plus 10 gives 2147483647.
    score = SaturatingAdd(score, amount);
    Dialogue::SetVariable(kScoreVariable, static_cast<double>(score));
}

void PlayerManagerScript::ChangeMoneyStatic(int amount) {
    money = SaturatingAdd(money, amount);
    Dialogue::SetVariable(kMoneyVariable, static_cast<double>(money));
}

void PlayerManagerScript::changeName(const std::string& newName) {
    std::string kept = DropUnsavableCharacters(newName);
    // Tested after the dropping, so a name that it leaves empty or with only spaces also keeps the
    // old one.
    if (kept.find_first_not_of(' ') == std::string::npos) return;
    name = std::move(kept);
}

int PlayerManagerScript::GetSettledLevel() { return SaturatingAdd(level, levelsOwed); }

// Leaves levelsOwed as it is: with level 4 and 2 owed, AddLevels(2) gives 6, but GetSettledLevel
// returns 8 until SetLevelsOwed lowers the count.
int PlayerManagerScript::AddLevels(std::int64_t count) {
    level = SaturatingAdd(level, count);
    return level;
}

void PlayerManagerScript::Awake() { overrideName = Handle<OverrideActorName>(GetComponent<OverrideActorName>()); }

void PlayerManagerScript::Start() {
    Dialogue::SetActorField(kPlayerActor, "Display Name", DialogueValue(name));
    Dialogue::SetVariable("Nome", name);
    if (OverrideActorName* o = overrideName.get()) o->SetOverrideName(name);
    if (UIPlayerValues* ui = uiPlayer.get()) {
        ui->setLevelText(level);
        ui->SetScoreText(score);
        ui->RefillLevel(experience);
        ui->SetMoneyText(money);
    }
    Dialogue::SetVariable(kScoreVariable, static_cast<double>(score));
    Dialogue::SetVariable(kMoneyVariable, static_cast<double>(money));
}

void PlayerManagerScript::ChangeScore(int _score) {
    const int old = score;
    score = _score;
    UIPlayerValues* ui = uiPlayer.get();
    // The display gets the new total and the difference: going from 100 to 130 sends 130 and 30.
    // An unchanged total skips the display but still rewrites the dialogue variable.
    if (ui && score != old) ui->UpdateScore(score, SaturatingSub(score, old));
    Dialogue::SetVariable(kScoreVariable, static_cast<double>(score));
}

void PlayerManagerScript::ChangeMoney(int _money) {
    const int old = money;
    money = _money;
    UIPlayerValues* ui = uiPlayer.get();
    // Spending arrives as a lower total, so 50 to 20 sends a change of -30.
    if (ui && money != old) ui->UpdateMoney(money, SaturatingSub(money, old));
    Dialogue::SetVariable(kMoneyVariable, static_cast<double>(money));
}

void PlayerManagerScript::addXP(int xp) {
    // The display does the counting, and the experience it returns becomes the stored value.
    if (UIPlayerValues* ui = uiPlayer.get()) experience = ui->UpdateLevel(xp);
}

int PlayerManagerScript::IncreaseLevel() { return AddLevels(1); }

void PlayerManagerScript::Restore(std::string savedName, bool male, int savedScore, int savedLevel,
                                  int savedExperience, int savedMoney) {
    name = std::move(savedName);
    experience = savedExperience;
    level = savedLevel;
    isMale = male;
    money = savedMoney;
    score = savedScore;
    // A save holds the settled level, so savedLevel already includes owed levels; a leftover count
    // would add them again.
    levelsOwed = 0;
}

void PlayerManagerScript::ResetAll() {
    score = 0;
    level = 1;
    money = 0;
    experience = 0;
    // A fill begun in the old game must not add its levels to the new one's settled level.
    levelsOwed = 0;
    PlayerPositionPersist::resetPosition();
}

}  // namespace cid
