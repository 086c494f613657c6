/*
 * Runs one skin entry of the shop. Start finds the avatar's money manager and the skin changer,
 * then shows the entry as owned or as a black silhouette with its price. BuyOrChange wears an
 * owned skin or pays for a locked one first, and Update keeps the worn mark in step with the
 * static selectedSkin.
 */
#include "game/skins/BuyScript.h"

#include "game/SceneNames.h"
#include "game/narration/Narration.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(BuyScript);

namespace {

constexpr Color kOwned{1, 1, 1, 1};
constexpr Color kSilhouette{0, 0, 0, 1};

}  // namespace

void BuyScript::DeclareFields(FieldSet<BuyScript>& f) {
    f.Add("index", &BuyScript::index)
        .Add("pricePanel", &BuyScript::pricePanel)
        .Add("alertPanel", &BuyScript::alertPanel)
        .Add("alertText", &BuyScript::alertText)
        .Add("wornMark", &BuyScript::wornMark);
    f.Method("BuyOrChange", &BuyScript::BuyOrChange);
}

void BuyScript::Start() {
    skinImage = Handle<Image>(GetComponent<Image>());
    GameObject* avatar = world().FindWithTag(names::kPlayerTag);
    if (avatar) playerManager = Handle<PlayerManagerScript>(avatar->GetComponent<PlayerManagerScript>());
    // The canvas is asked first for the skin changer; the avatar's serves only when the canvas has
    // none.
    if (GameObject* canvas = world().Find(names::kMainCanvas))
        changerSkin = Handle<ChangeSkinScript>(canvas->GetComponent<ChangeSkinScript>());
    if (!changerSkin && avatar) changerSkin = Handle<ChangeSkinScript>(avatar->GetComponent<ChangeSkinScript>());
    ChangeSkinScript* changer = changerSkin.get();
    // With no changer the entry counts as locked, and BuyOrChange then does nothing.
    unlocked = changer && changer->IsUnlocked(index);
    if (Image* picture = skinImage.get(); picture && changer) picture->sprite = changer->GetSprite(index);
    if (unlocked) {
        ShowOwned();
        return;
    }
    const Text* label = GetComponentInChildren<Text>(true);
    if (label) {
        // The price comes from the label's text, so editing that text changes what the skin costs.
        // Without a number price stays as it was.
        const std::optional<std::int32_t> digits = CollectsPersist::FirstNumber(label->text);
        if (digits) price = *digits;
    }
    if (!price) Log::Warningf("Skin {} cannot be bought: its price label holds no number", index);
    if (GameObject* panel = pricePanel.get()) panel->SetActive(true);
    if (Image* picture = skinImage.get()) picture->color = kSilhouette;
}

// Any entry may change the worn skin, so each looks again every frame the shop shows.
void BuyScript::Update() {
    GameObject* mark = wornMark.get();
    const bool worn = ChangeSkinScript::selectedSkin == index;
    // Switches the mark only on a difference, since this runs every frame.
    if (mark && mark->activeSelf() != worn) mark->SetActive(worn);
}

void BuyScript::ShowOwned() {
    if (GameObject* panel = pricePanel.get()) panel->SetActive(false);
    if (Image* picture = skinImage.get()) picture->color = kOwned;
}

void BuyScript::BuyOrChange() {
    ChangeSkinScript* changer = changerSkin.get();
    if (!changer) return;
    if (unlocked) {
        changer->ChangeSkin(index);
        return;
    }
    PlayerManagerScript* payer = playerManager.get();
    // A locked skin needs both a price and a payer; otherwise the click is ignored without an
    // alert.
    if (!price || !payer) return;
    const int money = PlayerManagerScript::GetMoney();
    // Having exactly the price is enough to buy.
    if (money < *price) {
        if (GameObject* panel = alertPanel.get()) panel->SetActive(true);
        if (Text* text = alertText.get()) text->text = kNotEnough;
        Narration::Read(kNotEnough);
        return;
    }
    // ChangeMoney is given the remaining balance: 50 coins and a price of 30 pass 20.
    payer->ChangeMoney(money - *price);
    // This entry's own copy, read from the changer only in Start; setting it makes the next click
    // change the skin instead of paying again.
    unlocked = true;
    ShowOwned();
    changer->ChangeSkin(index);
}

}  // namespace cid
