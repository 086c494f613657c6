#pragma once
// On "Main Canvas" of a minigame scene: shows and hides the countdown and hides the
// loading screen when the scene starts.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class UIManager : public Behaviour {
public:
    Handle<GameObject> countdown;      // the countdown display ("Countdown")
    Handle<GameObject> loadingScreen;  // may be empty
    float countdownTime = 0;           // seconds the next countdown starts from

    float CountdownTime() const { return countdownTime; }
    void SetCountdownTime(float seconds) { countdownTime = seconds; }

    // Sets the time and shows the countdown, which starts counting from it.
    void StartCountdown(float time);
    // Hides the countdown; it stops where it is and never tells that the time is up.
    void StopCountdown();

    void Start() override;

    static void DeclareFields(FieldSet<UIManager>& f);
};

}  // namespace cid
