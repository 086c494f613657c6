/*
 * Keeps the graphics level, the label and the knob following one shared flag: Start sets the flag
 * from the engine's level, ChangeQuality flips it, and both end in Apply, which writes all three.
 */
#include "game/menus/QualityButton.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(QualityButton);

bool QualityButton::highQuality = true;

namespace {
// Initialising this constant is what registers the reset to high; nothing here reads its value.
[[maybe_unused]] const bool kRegistered =
    StaticState::Register("QualityButton", [] { QualityButton::highQuality = true; });
}  // namespace

void QualityButton::DeclareFields(FieldSet<QualityButton>& f) {
    f.Method("ChangeQuality", &QualityButton::ChangeQuality);
}

void QualityButton::Start() {
    knob = SwitchKnob{};
    buttonText = Handle<Text>(GetComponentInChildren<Text>(true));
    uiRect = Handle<RectTransform>(GetComponent<RectTransform>());
    // At level 2 this gives false, so Apply then sets level 1 and shows "BAIXO".
    highQuality = QualitySettings::GetQualityLevel() == kHighLevel;
    Apply();
}

void QualityButton::ChangeQuality() {
    highQuality = !highQuality;
    Apply();
}

void QualityButton::Apply() {
    QualitySettings::SetQualityLevel(highQuality ? kHighLevel : kLowLevel);
    if (Text* text = buttonText.get()) text->text = highQuality ? "ALTO" : "BAIXO";
    knob.Place(uiRect.get(), highQuality);
}

}  // namespace cid
