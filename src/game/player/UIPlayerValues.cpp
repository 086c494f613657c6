/*
 * Writes the score, money, name and level displays and turns awarded experience into bar steps and
 * level gains. UpdateLevel and RefillLevel read the first bar and hand the steps to BeginFill,
 * which either starts the animated Fill or, on a hidden display, settles the count through
 * FinishFillAtOnce. Both work on the shared currentXp_, pendingSteps_, maxValue_ and filling_, and
 * ReportLevelsOwed has to follow a change to these so that the statistics stay in step. OnDisable
 * settles a fill that is still running, so leaving the scene loses no level.
 */
#include "game/player/UIPlayerValues.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/SceneNames.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/SaturatingInt.h"
#include "game/player/TextFadeOut.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(UIPlayerValues);

namespace {

// Room for a sign, "Nivel " and any 64-bit number.
using Chars = std::array<char, 32>;

// Returns the new length, not the count written, so calls can be nested: "+" at 0 gives 1, and 4
// appended at 1 gives 2. No terminator is written, so the length must travel with the buffer.
std::size_t Append(Chars& buf, std::size_t at, std::int64_t v) {
    return static_cast<std::size_t>(std::to_chars(buf.data() + at, buf.data() + buf.size(), v).ptr - buf.data());
}

// Precondition: at + s.size() must fit in the buffer. The prefixes used here have at most six
// characters.
std::size_t Append(Chars& buf, std::size_t at, std::string_view s) {
    std::copy(s.begin(), s.end(), buf.begin() + static_cast<std::ptrdiff_t>(at));
    return at + s.size();
}

void WriteAll(const std::vector<Handle<Text>>& texts, std::string_view value) {
    for (const Handle<Text>& h : texts)
        if (Text* t = h.get()) t->text.assign(value);
}

// "+4" for a rise; a fall is a minus before the magnitude, so -3 reads "-3", never "--3".
std::string_view ScoreLabel(Chars& buf, int amount) {
    // The amount is widened to 64 bits before it is negated, because the magnitude of the lowest
    // int does not fit in an int.
    const std::size_t n = amount >= 1 ? Append(buf, Append(buf, 0, "+"), amount)
                                      : Append(buf, Append(buf, 0, "-"), -std::int64_t{amount});
    // The view points into the caller's buffer, which must stay alive and unchanged until the text
    // has been copied.
    return {buf.data(), n};
}

// "+4" for a rise, otherwise the change with its own sign.
std::string_view MoneyLabel(Chars& buf, int amount) {
    // Zero takes the second branch and reads "0"; -3 gets its minus from the number itself.
    const std::size_t n = amount >= 1 ? Append(buf, Append(buf, 0, "+"), amount) : Append(buf, 0, amount);
    return {buf.data(), n};
}

}  // namespace

void UIPlayerValues::DeclareFields(FieldSet<UIPlayerValues>& f) {
    f.Add("scoreUpdate", &UIPlayerValues::scoreUpdate).Add("moneyUpdate", &UIPlayerValues::moneyUpdate);
    f.Add("scoreValues", &UIPlayerValues::scoreValues).Add("moneyValues", &UIPlayerValues::moneyValues);
    f.Add("playerLevel", &UIPlayerValues::playerLevel);
    f.Add("playerLevelProgress", &UIPlayerValues::playerLevelProgress);
    f.Add("playerName", &UIPlayerValues::playerName).Add("levelUpBurst", &UIPlayerValues::levelUpBurst);
    // Without them the level rule still counts, unheard and without the one-level path.
    f.Find("playerManager", &UIPlayerValues::playerManager, ByTag(names::kPlayerTag), LookupWhen::FirstFrame,
           Need::Optional)
        .Find("audioManager", &UIPlayerValues::audioManager_, ByType(), LookupWhen::FirstFrame, Need::Optional);
}

// Pads by choosing a prefix: -5 becomes "-0" followed by its magnitude 5, while 10 and -10 fall to
// the last branch and are written unpadded.
void UIPlayerValues::FormatTotal(int value, std::string& out) {
    Chars buf;
    std::size_t n = 0;
    if (value < 0 && value > -10)
        n = Append(buf, Append(buf, 0, "-0"), -std::int64_t{value});
    else if (value >= 0 && value <= 9)
        n = Append(buf, Append(buf, 0, "0"), value);
    else
        n = Append(buf, 0, value);
    out.assign(buf.data(), n);
}

void UIPlayerValues::Start() {
    if (Text* t = playerName.get()) t->text = PlayerManagerScript::GetName();
}

void UIPlayerValues::SetScoreText(int score) {
    for (const Handle<Text>& h : scoreValues)
        if (Text* t = h.get()) FormatTotal(score, t->text);
}

void UIPlayerValues::SetMoneyText(int money) {
    for (const Handle<Text>& h : moneyValues)
        if (Text* t = h.get()) FormatTotal(money, t->text);
}

void UIPlayerValues::setLevelText(int level) {
    Chars buf;
    const std::size_t n = Append(buf, Append(buf, 0, "Nivel "), level);
    WriteAll(playerLevel, {buf.data(), n});
}

// The label gets its text before the fade starts, so the fade never shows the previous change.
void UIPlayerValues::UpdateScore(int score, int amount) {
    Chars buf;
    SetLabel(scoreUpdate, ScoreLabel(buf, amount));
    SetScoreText(score);
    StartFade(scoreUpdate);
}

void UIPlayerValues::UpdateMoney(int money, int amount) {
    Chars buf;
    SetLabel(moneyUpdate, MoneyLabel(buf, amount));
    SetMoneyText(money);
    StartFade(moneyUpdate);
}

void UIPlayerValues::SetLabel(const Handle<GameObject>& label, std::string_view text) {
    if (GameObject* o = label.get())
        if (Text* t = o->GetComponent<Text>()) t->text.assign(text);
}

// The routine runs on this behaviour, not on the label, which is why OnDisable has to end the
// fades itself.
void UIPlayerValues::StartFade(const Handle<GameObject>& label) {
    if (GameObject* o = label.get())
        if (TextFadeOut* fade = o->GetComponent<TextFadeOut>()) StartCoroutine(fade->FadeOutRoutine());
}

bool UIPlayerValues::ReadReferenceBar(BarReading& out) const {
    const Slider* bar = playerLevelProgress.empty() ? nullptr : playerLevelProgress.front().get();
    if (!bar) return false;
    // A maximum below one step would divide by zero; it counts as one.
    out.max = std::max(1, TruncateToInt(bar->maxValue()));
    // The value stays below the maximum, as in the fill: with a maximum of 100, a bar standing at
    // 100 reads as 99.
    out.value = std::clamp(TruncateToInt(bar->value()), 0, out.max - 1);
    return true;
}

// Returns the end value at once while the bars are still climbing. From 90 of 100, an award of 25
// returns 115 % 100 = 15 and brings one level on the way.
int UIPlayerValues::UpdateLevel(int amount) {
    if (filling_) {
        // Joins the running fill, which then animates towards the sum.
        if (amount > 0) pendingSteps_ += amount;
        // Steps that join can add a wrap: at 95 of 100 with 4 waiting no level is owed, and with
        // 10 more there is one.
        ReportLevelsOwed();
        return static_cast<int>((currentXp_ + pendingSteps_) % maxValue_);
    }
    BarReading bar{};
    // Without a bar there is no level rule to count by: the experience stays as it is.
    if (!ReadReferenceBar(bar)) return PlayerManagerScript::GetExp();
    if (amount <= 0) return bar.value;
    const int end = static_cast<int>((std::int64_t{bar.value} + amount) % bar.max);
    BeginFill(bar.value, bar.max, amount);
    return end;
}

// Raises no level, since the target stays below the maximum. With a maximum of 100 and the bar at
// 40, an experience of 130 becomes 99 and fills 59 steps. A lower target is set directly because a
// fill can only climb, and a running fill is left alone.
void UIPlayerValues::RefillLevel(int experience) {
    BarReading bar{};
    if (filling_ || !ReadReferenceBar(bar)) return;
    const int target = std::clamp(experience, 0, bar.max - 1);
    if (target <= bar.value) {
        SetBars(target);
        return;
    }
    BeginFill(bar.value, bar.max, target - bar.value);
}

// The four fields must be set before anything below runs, since the report, the immediate finish
// and the routine all read them.
void UIPlayerValues::BeginFill(int start, int max, std::int64_t steps) {
    currentXp_ = start;
    maxValue_ = max;
    pendingSteps_ = steps;
    filling_ = true;
    ReportLevelsOwed();
    // A hidden display has no animation to show: the steps count at once.
    if (!isActiveAndEnabled()) {
        FinishFillAtOnce();
        return;
    }
    fill_ = StartCoroutine(Fill());
}

// The count is read again on each pass, so steps added by UpdateLevel during a wait are played
// too. From 98 of 100, three steps show 99, 0 with a level gained, then 1.
Routine UIPlayerValues::Fill() {
    while (pendingSteps_ > 0) {
        currentXp_ = (currentXp_ + 1) % maxValue_;
        if (currentXp_ == 0) RaiseLevel(1, true);
        SetBars(static_cast<int>(currentXp_));
        // Must come before the report, or the step just shown would be counted twice: at 0 of 100
        // with 100 steps still noted, a level would seem owed when only 99 remain.
        --pendingSteps_;
        ReportLevelsOwed();
        co_await WaitForSeconds(kFillStepSeconds);
    }
    filling_ = false;
    ReportLevelsOwed();
}

// Reaches the end of Fill by division: 98 of 100 with 205 steps waiting totals 303, which gives
// three levels and leaves the bar at 3.
void UIPlayerValues::FinishFillAtOnce() {
    const std::int64_t total = currentXp_ + std::max<std::int64_t>(pendingSteps_, 0);
    currentXp_ = total % maxValue_;
    pendingSteps_ = 0;
    // Cleared before the report, so that the levels are no longer owed when RaiseLevel grants
    // them.
    filling_ = false;
    ReportLevelsOwed();
    if (total >= maxValue_) RaiseLevel(total / maxValue_, false);
    SetBars(static_cast<int>(currentXp_));
}

void UIPlayerValues::ReportLevelsOwed() const {
    PlayerManagerScript::SetLevelsOwed(filling_ ? (currentXp_ + pendingSteps_) / maxValue_ : 0);
}

void UIPlayerValues::OnDisable() {
    // A fill cut short (scene change, removal, a hidden canvas) still gives every level
    // it had not shown yet; the experience statistic already holds its end value.
    if (filling_) {
        // Stopped before the state is settled, so the old routine cannot resume later and clear
        // filling_ under a newer fill.
        StopCoroutine(fill_);
        FinishFillAtOnce();
    }
    for (const Handle<GameObject>* label : {&scoreUpdate, &moneyUpdate})
        if (GameObject* o = label->get())
            if (TextFadeOut* fade = o->GetComponent<TextFadeOut>()) fade->EndFade();
}

// Gives the levels and shows the resulting number. Fill passes one level at a time with the
// celebration; FinishFillAtOnce passes the whole count without burst or sound.
void UIPlayerValues::RaiseLevel(std::int64_t count, bool celebrate) {
    PlayerManagerScript* pm = playerManager.get();
    const int level = (pm && count == 1) ? pm->IncreaseLevel() : PlayerManagerScript::AddLevels(count);
    setLevelText(level);
    if (!celebrate) return;
    if (GameObject* burst = levelUpBurst.get()) {
        // Switched off first, so that a burst still active from the previous level is activated
        // anew.
        burst->SetActive(false);
        burst->SetActive(true);
    }
    if (!audioManager_) FindMissingCollaborators();
    if (AudioManager* registry = audioManager_.get()) registry->Play("Levelup");
}

// Also writes the reference bar, from which the next UpdateLevel or RefillLevel takes its starting
// value.
void UIPlayerValues::SetBars(int value) {
    for (const Handle<Slider>& h : playerLevelProgress)
        if (Slider* s = h.get()) s->SetValue(static_cast<float>(value));
}

}  // namespace cid
