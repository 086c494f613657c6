#pragma once
// One entry of the skin shop: the skin's picture, a black silhouette with its price
// while not owned. The skins are those of the ChangeSkinScript of "Main Canvas", or of
// the avatar's own when the canvas has none. Pressing it wears an owned skin, or buys it when the coins reach the
// price (paid first, then owned and worn), or says "Saldo insuficiente".
//
// The price is the first run of digits of the entry's first text; an entry whose label
// has none cannot be bought (logged), and neither can one without the avatar's
// statistics to pay from.

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class ChangeSkinScript;
class Image;
class PlayerManagerScript;
class Text;

class BuyScript : public Behaviour {
public:
    int index = 0;
    // Empty when the label holds no price.
    std::optional<int> price;
    bool unlocked = false;
    Handle<Image> skinImage;
    Handle<GameObject> pricePanel;
    Handle<GameObject> alertPanel;
    Handle<Text> alertText;
    Handle<ChangeSkinScript> changerSkin;
    Handle<PlayerManagerScript> playerManager;
    // Shown while this entry's skin is the one worn; optional.
    Handle<GameObject> wornMark;

    static constexpr const char* kNotEnough = "Saldo insuficiente";

    void BuyOrChange();

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<BuyScript>& f);

private:
    void ShowOwned();
};

}  // namespace cid
