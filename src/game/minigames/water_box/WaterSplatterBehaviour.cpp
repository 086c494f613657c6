/*
 * Each leak runs its own drain coroutine on one shared gauge, so the losses of several leaks add
 * up. The coroutine looks at the gauge, waits, then lowers it by the rate of that moment; plugging
 * and the end of the countdown act on it only by changing that rate. It ends when the gauge is
 * gone or found empty.
 */
#include "game/minigames/water_box/WaterSplatterBehaviour.h"

#include "game/minigames/water_box/WaterBoxManager.h"
#include "game/scenes/CountdownScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace cid {

CID_REGISTER_COMPONENT(WaterSplatterBehaviour);

void WaterSplatterBehaviour::DeclareFields(FieldSet<WaterSplatterBehaviour>& f) {
    f.Add("waterLossRate", &WaterSplatterBehaviour::waterLossRate);
    f.Method("DecreaseWaterLoss", &WaterSplatterBehaviour::DecreaseWaterLoss)
        .Method("AnulateWaterLoss", &WaterSplatterBehaviour::AnulateWaterLoss);
}

void WaterSplatterBehaviour::Awake() {
    // At creation, not on the first frame: a leak made in the frame the time runs out
    // must stop draining with the others.
    CountdownScript::TimesUpEvent.Subscribe<&WaterSplatterBehaviour::AnulateWaterLoss>(*this);
}

void WaterSplatterBehaviour::OnDestroy() {
    // The event belongs to the class and not to one countdown, so it must not keep a subscriber
    // that is being destroyed.
    CountdownScript::TimesUpEvent.Unsubscribe<&WaterSplatterBehaviour::AnulateWaterLoss>(*this);
}

void WaterSplatterBehaviour::Start() {
    if (GameObject* gauge = world().Find("Water Level")) waterLevel = Handle<Image>(gauge->GetComponent<Image>());
    if (GameObject* manager = world().Find("Game Manager"))
        gameManager = Handle<WaterBoxManager>(manager->GetComponent<WaterBoxManager>());
    StartCoroutine(Drain());
}

Routine WaterSplatterBehaviour::Drain() {
    for (;;) {
        Image* gauge = waterLevel.get();
        if (!gauge) co_return;
        // Several leaks can find the gauge empty, so GameOver may be called more than once.
        if (gauge->fillAmount() < kEmpty) {
            if (WaterBoxManager* manager = gameManager.get()) manager->GameOver();
            co_return;
        }
        co_await WaitForSeconds(kDrainInterval);
        // The gauge is looked up again because it may have gone during the wait. At a rate of 6 a
        // step takes 0.006, so a single leak empties a full tank in about 167 steps, some 100
        // seconds.
        if (Image* after = waterLevel.get())
            after->SetFillAmount(after->fillAmount() - static_cast<float>(waterLossRate) / 1000.0f);
    }
}

}  // namespace cid
