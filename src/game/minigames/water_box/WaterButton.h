#pragma once
// The hold-to-plug button of one leak, on "World Canvas" over its leak. While held it
// makes a plug step at once and then every 0.4 s: the button and the leak shrink by
// `decreaseRate` and the leak drains one thousandth less; the step that would shrink
// the leak to nothing removes both and plays "CloseHole". A new leak plays "OpenHole".

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerHandlers.h"

namespace cid {

class GameObject;

class WaterButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr float kStepInterval = 0.4f;

    Handle<GameObject> waterSplatter;
    bool isPressed = false;
    // "Audio Manager".
    Handle<GameObject> audio;
    float decreaseRate = 0.1f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void SetWaterSplatter(GameObject& splatter) { waterSplatter = Handle<GameObject>(splatter); }
    // One plug step.
    void DecreaseSize();

    void OnEnable() override;
    void Start() override;

    static void DeclareFields(FieldSet<WaterButton>& f);

private:
    Routine Plugging();
    void Play(const char* sound) const;

    bool plugged_ = false;
};

}  // namespace cid
