#pragma once
// The fade of a change label ("+5"): shown, the "Coin" sound, then faded to
// transparent a step per frame and hidden again with its colour restored.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace cid {

class AudioManager;
class Text;

class TextFadeOut : public Behaviour {
public:
    float fadeOutRate = 0.05f;  // interpolation factor per frame
    Handle<Text> text;
    Color originalColor;

    // The caller starts it. A newer fade of the same label takes over from a running
    // one (which then ends untouched); a rate of 0 or less ends the fade at once.
    Routine FadeOutRoutine();
    // Hides the label with its colour restored and ends any running fade.
    void EndFade();

    void Awake() override;
    void Start() override;

    static void DeclareFields(FieldSet<TextFadeOut>& f);

private:
    void CaptureColor();
    void PlayCoin();

    bool colorCaptured_ = false;
    bool fading_ = false;
    std::uint64_t fade_ = 0;  // which fade is the current one
    Handle<AudioManager> registry_;
};

}  // namespace cid
