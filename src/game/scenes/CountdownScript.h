#pragma once
// On "Countdown": counts a minigame's time limit down on screen as mm:ss and tells
// every subscriber of TimesUpEvent once when the time is up, then hides itself 5 s
// later. Each activation starts a new count from UIManager.CountdownTime on "Main
// Canvas", shown at once ("03:00" for 180 s); the count runs on scaled game time, so a
// time scale of 0 holds it.
//
// A start time that is not a number counts as no time left; one below 0 or above
// kMaxSeconds is brought to the nearest end.
//
// With "Ler para mim" on, the time a play lasts is read as it starts ("Você tem 3
// minutos.") and the last ten seconds are announced.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/notify/Notification.h"

namespace cid {

class Text;
class UIManager;

class CountdownScript : public Behaviour {
public:
    using TimesUp = Notification<>;
    // Raised once per count, when it falls below 0.
    static TimesUp TimesUpEvent;

    // The longest count the display shows with two minute digits: 99:59.
    static constexpr float kMaxSeconds = 5999;
    static constexpr float kHideDelay = 5;
    static constexpr float kWarningSeconds = 10;

    float countdownTime = 0;  // seconds left
    Handle<UIManager> uiManager;
    Handle<Text> countdownText;

    // "mm:ss" of a number of seconds (truncated): 65.7 gives "01:05", 600 gives "10:00".
    static std::string Format(float seconds);
    // A start time made safe to count from.
    static float ClampTime(float seconds);

    void OnEnable() override;
    void Update() override;

    static void DeclareFields(FieldSet<CountdownScript>& f);

private:
    void Print();
    Routine TimesUpRoutine();

    bool timedOut_ = false;
};

}  // namespace cid
