/*
 * Runs a time limit from activation to its end. OnEnable takes and clamps the start time, Update
 * subtracts the frame time and prints, and the first value below 0 starts TimesUpRoutine, which
 * raises the static event and later hides the object. Format and ClampTime keep the text within
 * two minute digits.
 */
#include "game/scenes/CountdownScript.h"

#include <algorithm>
#include <cmath>

#include "game/SceneNames.h"
#include "game/narration/Narration.h"
#include "game/scenes/UIManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Collaborators.h"
#include "platform/core/StaticState.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(CountdownScript);

CountdownScript::TimesUp CountdownScript::TimesUpEvent;

namespace {

// The event is static and would otherwise keep its subscribers across a state reset.
const bool kRegistered = StaticState::Register("CountdownScript", [] { CountdownScript::TimesUpEvent.Clear(); });

void AppendTwoDigits(std::string& out, int value) {
    if (value <= 9) out += '0';
    out += std::to_string(value);
}

}  // namespace

void CountdownScript::DeclareFields(FieldSet<CountdownScript>& f) {
    f.Add("countdownTime", &CountdownScript::countdownTime).Add("countdownText", &CountdownScript::countdownText);
    f.Find("uiManager", &CountdownScript::uiManager, ByName(names::kMainCanvas), LookupWhen::Creation, Need::Optional);
}

float CountdownScript::ClampTime(float seconds) {
    // Tested first because std::clamp would pass a NaN through.
    if (std::isnan(seconds)) return 0;
    return std::clamp(seconds, 0.0f, kMaxSeconds);
}

std::string CountdownScript::Format(float seconds) {
    const int n = static_cast<int>(ClampTime(seconds));
    std::string out;
    out.reserve(8);
    // For 65.7 seconds n is 65, which gives "01" and then "05".
    AppendTwoDigits(out, n / 60);
    out += ':';
    AppendTwoDigits(out, n % 60);
    return out;
}

void CountdownScript::OnEnable() {
    // Without a manager the count starts from the countdownTime already held.
    if (const UIManager* manager = uiManager.get()) countdownTime = manager->CountdownTime();
    countdownTime = ClampTime(countdownTime);
    timedOut_ = false;
    Print();
    // After what is being read (a tutorial page): how long the play lasts, in words.
    Narration::ReadNext("Você tem " + Format(countdownTime) + ".");
}

void CountdownScript::Update() {
    const float before = countdownTime;
    countdownTime -= world().time().deltaTime;
    // Only the frame that crosses the mark speaks; a count starting at 10 seconds or less is never
    // announced here.
    if (before > kWarningSeconds && countdownTime <= kWarningSeconds) Narration::Read("Faltam dez segundos!");
    if (countdownTime >= 0) {
        Print();
    } else if (!timedOut_) {
        // Update keeps running while the routine waits, so this flag stops a second one from
        // starting.
        timedOut_ = true;
        StartCoroutine(TimesUpRoutine());
    }
}

void CountdownScript::Print() {
    Text* text = countdownText.get();
    if (!text) return;
    std::string shown = Format(countdownTime);
    // The text is assigned only when the shown second changes, not on every frame.
    if (text->text != shown) text->text = std::move(shown);
}

Routine CountdownScript::TimesUpRoutine() {
    TimesUpEvent.Raise();
    co_await WaitForSeconds(kHideDelay);
    gameObject().SetActive(false);
}

}  // namespace cid
