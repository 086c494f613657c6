#include "game/player/TextFadeOut.h"

#include "game/audio/AudioManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(TextFadeOut);

namespace {

constexpr float kHiddenAlpha = 0.1f;

}  // namespace

void TextFadeOut::DeclareFields(FieldSet<TextFadeOut>& f) {
    f.Add("fadeOutRate", &TextFadeOut::fadeOutRate).Add("text", &TextFadeOut::text);
}

void TextFadeOut::Awake() {
    if (!text) text = Handle<Text>(GetComponent<Text>());
}

void TextFadeOut::Start() {
    CaptureColor();
    if (fading_) return;
    if (Text* t = text.get()) t->SetEnabled(false);
}

void TextFadeOut::CaptureColor() {
    // A fade asked for before this label's first frame still knows its colour.
    if (colorCaptured_) return;
    if (const Text* t = text.get()) {
        originalColor = t->color;
        colorCaptured_ = true;
    }
}

Routine TextFadeOut::FadeOutRoutine() {
    // The routine runs on the caller's behaviour, so this label may go first: after each
    // wait it is reached again through a handle.
    const Handle<TextFadeOut> self(*this);
    const std::uint64_t id = ++fade_;
    fading_ = true;
    CaptureColor();
    Color target;
    if (Text* t = text.get()) {
        // A fade that takes over from a running one starts again from the full colour.
        t->color = originalColor;
        t->SetEnabled(true);
        target = Color(t->color.r, t->color.g, t->color.b, 0);
    }
    PlayCoin();
    for (;;) {
        TextFadeOut* me = self.get();
        if (!me || me->fade_ != id) co_return;
        Text* t = me->text.get();
        if (!t) {
            me->fading_ = false;
            co_return;
        }
        if (!(me->fadeOutRate > 0) || t->color.a <= kHiddenAlpha) break;
        t->color = Color(LerpColor(t->color.rgba(), target.rgba(), me->fadeOutRate));
        co_await NextFrame();
    }
    self->EndFade();
}

void TextFadeOut::EndFade() {
    ++fade_;
    fading_ = false;
    if (Text* t = text.get()) {
        if (colorCaptured_) t->color = originalColor;
        t->SetEnabled(false);
    }
}

void TextFadeOut::PlayCoin() {
    if (!registry_) registry_ = Handle<AudioManager>(world().FindObjectOfType<AudioManager>());
    if (AudioManager* registry = registry_.get()) registry->Play("Coin");
}

}  // namespace cid
