/*
 * Makes an element pulse by moving one scale value back and forth between two limits. Start takes
 * the value from the element, and Update steps it and writes it back each frame.
 */
#include "game/scenes/LogoAnimation.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/RectTransform.h"

namespace cid {

CID_REGISTER_COMPONENT(LogoAnimation);

void LogoAnimation::DeclareFields(FieldSet<LogoAnimation>& f) {
    f.Add("maxScale", &LogoAnimation::maxScale)
        .Add("minScale", &LogoAnimation::minScale)
        .Add("animationRate", &LogoAnimation::animationRate)
        .Add("increase", &LogoAnimation::increase);
}

void LogoAnimation::Start() {
    uiRect = Handle<RectTransform>(GetComponent<RectTransform>());
    // Starting from the element's own x scale avoids a jump on the first frame.
    if (const RectTransform* rect = uiRect.get()) currentScale = rect->transform().localScale().x;
}

void LogoAnimation::Update() {
    RectTransform* rect = uiRect.get();
    if (!rect) return;
    if (increase) {
        currentScale += animationRate;
        // The direction turns after the limit is passed, so the scale can overshoot by up to one
        // step. With the defaults, one sweep takes about 40 frames (0.2 / 0.005).
        if (currentScale > maxScale) increase = false;
    } else {
        currentScale -= animationRate;
        if (currentScale < minScale) increase = true;
    }
    rect->transform().SetLocalScale({currentScale, currentScale, 1});
}

}  // namespace cid
