#pragma once
// The graphics quality switch: "ALTO" is the highest level (3), "BAIXO" level 1. On its
// first frame it shows the level the game runs at, taking any level but 3 as low and
// setting level 1; ChangeQuality flips between the two. The choice is shared by every
// switch and lasts for the whole process.

#include "game/menus/SwitchKnob.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class RectTransform;
class Text;

class QualityButton : public Behaviour {
public:
    static constexpr int kHighLevel = 3;
    static constexpr int kLowLevel = 1;

    static bool highQuality;

    Handle<Text> buttonText;
    Handle<RectTransform> uiRect;
    SwitchKnob knob;

    void Start() override;
    void ChangeQuality();

    static void DeclareFields(FieldSet<QualityButton>& f);

private:
    void Apply();
};

}  // namespace cid
