// The skin shop: what each entry shows, buying at and below the price, wearing an owned
// skin, the previews of each gender, an old save's worn number, and a new game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/PlayerManagerScript.h"
#include "game/skins/BuyScript.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The bodies are set up unevenly on purpose: 1 is nested deeper and starts inactive, 2 starts
// visible and has to be hidden by the shop. There are three male pictures but two female ones, and
// the labels hold a bare number, a number inside text, and no number.
constexpr const char* kShop = R"(scene: Loja
objects:
  - name: Avatar
    tag: Player
    components:
      - type: PlayerManagerScript
    children:
      - name: Corpo 0
        components: [{type: SkinMesh}]
      - name: Roupas
        children:
          - name: Corpo 1
            active: false
            components: [{type: SkinMesh}]
      - name: Corpo 2
        components: [{type: SkinMesh}]
  - name: Main Canvas
    components:
      - type: Canvas
      - type: ChangeSkinScript
        maleSprites: [menino0, menino1, menino2]
        femaleSprites: [menina0, menina1]
        playerImage: Prévia
    children:
      - name: Prévia
        components: [{type: Image}]
      - name: Alerta
        active: false
        children:
          - name: Mensagem
            components: [{type: Text}]
      - name: Item 0
        components:
          - type: Image
          - type: BuyScript
            index: 0
            pricePanel: Preço 0
            alertPanel: Alerta
            alertText: Mensagem
        children:
          - name: Preço 0
            components: [{type: Text, text: "5"}]
      - name: Item 1
        components:
          - type: Image
          - type: BuyScript
            index: 1
            pricePanel: Preço 1
            alertPanel: Alerta
            alertText: Mensagem
        children:
          - name: Preço 1
            components: [{type: Text, text: "R$ 30 moedas"}]
      - name: Item 2
        components:
          - type: Image
          - type: BuyScript
            index: 2
            pricePanel: Preço 2
            alertPanel: Alerta
            alertText: Mensagem
        children:
          - name: Preço 2
            components: [{type: Text, text: "grátis"}]
)";

class SkinShopTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override { ASSERT_TRUE(AddScene(kShop)); }

    void Open(int money, bool male = true) {
        PlayerManagerScript::isMale = male;
        // ChangeMoneyStatic adds to the balance, so passing the difference sets it: with 40 in
        // hand and 30 wanted, it adds -10. Gender and money are static and are set before the
        // scene starts and reads them.
        PlayerManagerScript::ChangeMoneyStatic(money - PlayerManagerScript::GetMoney());
        ASSERT_TRUE(Enter("Loja"));
        Frames(1);
    }

    BuyScript& Entry(int i) { return *Get<BuyScript>("Item " + std::to_string(i)); }
    // Find passes over inactive objects, so finding the body means that it is showing, at whatever
    // depth it sits.
    bool Worn(int i) { return world().Find("Corpo " + std::to_string(i)) != nullptr; }
    const Image& Picture(int i) { return *Get<Image>("Item " + std::to_string(i)); }
};

TEST_F(SkinShopTest, AFreshShopWearsSkinZeroAndShowsTheOthersAsPricedSilhouettes) {
    Open(0);
    // Three entries for three skins, with skin 0 owned from the start.
    EXPECT_EQ(ChangeSkinScript::unlockedSkins, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(Worn(0));
    // Body 2 is active in the scene text, so this shows that the shop hid it.
    EXPECT_FALSE(Worn(2));
    EXPECT_EQ(Get<Image>("Prévia")->sprite, "menino0");
    // A white tint leaves the picture as it is; the black one used for locked skins reduces it to
    // a silhouette.
    EXPECT_EQ(Picture(0).color, Color(1, 1, 1, 1));
    EXPECT_EQ(world().Find("Preço 0"), nullptr) << "an owned skin shows no price";
    EXPECT_EQ(Picture(1).color, Color(0, 0, 0, 1));
    EXPECT_EQ(Picture(1).sprite, "menino1");
    EXPECT_EQ(Entry(1).price, 30) << "the first run of digits";
    // The label "grátis" has no digits, so the entry gets no price, which is different from a
    // price of 0.
    EXPECT_FALSE(Entry(2).price.has_value());
    EXPECT_TRUE(Logged("Skin 2 cannot be bought"));
}

TEST_F(SkinShopTest, BuyingWearingAndRefusing) {
    struct Case {
        const char* what;
        int money;
        int entry;
        bool ownedBefore;
        bool owned;
        int moneyAfter;
        bool alert;
    };
    // Entry 1 costs 30: with 30 coins the purchase leaves 0, with 29 it is refused, the coins stay
    // and the alert opens. An entry without a price changes nothing and opens no alert, however
    // much money there is.
    const Case cases[] = {
        {"money equal to the price", 30, 1, false, true, 0, false},
        {"one coin short", 29, 1, false, false, 29, true},
        {"an owned entry wears without paying", 40, 1, true, true, 40, false},
        {"a label without a price", 1000, 2, false, false, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The chosen skin and the list of owned ones are static and carry over from the case
        // before, so both are set again before the shop opens.
        ChangeSkinScript::selectedSkin = 0;
        ChangeSkinScript::unlockedSkins.reset();
        if (c.ownedBefore) ChangeSkinScript::unlockedSkins = std::vector<bool>{true, true, false};
        Open(c.money);
        Entry(c.entry).BuyOrChange();
        Frames(1);
        EXPECT_EQ((*ChangeSkinScript::unlockedSkins)[static_cast<std::size_t>(c.entry)], c.owned);
        EXPECT_EQ(Worn(c.entry), c.owned);
        // Each case starts with skin 0 worn, so body 0 gives way exactly when the entry's skin is
        // put on.
        EXPECT_EQ(Worn(0), !c.owned);
        EXPECT_EQ(ChangeSkinScript::selectedSkin, c.owned ? c.entry : 0);
        EXPECT_EQ(PlayerManagerScript::GetMoney(), c.moneyAfter);
        // The alert is inactive in the scene text, so being able to find it means that the shop
        // opened it.
        EXPECT_EQ(world().Find("Alerta") != nullptr, c.alert);
        if (c.alert) {
            EXPECT_EQ(Get<Text>("Mensagem")->text, BuyScript::kNotEnough);
        }
    }
}

TEST_F(SkinShopTest, TheOtherGenderShowsItsOwnPreviewsAndAMissingOneIsNoPicture) {
    Open(0, false);
    EXPECT_EQ(Picture(0).sprite, "menina0");
    EXPECT_EQ(Picture(1).sprite, "menina1");
    // The female list has two pictures for three skins; the missing one must not shift or shorten
    // the numbering.
    EXPECT_EQ(Picture(2).sprite, "");
    EXPECT_EQ(ChangeSkinScript::unlockedSkins->size(), 3u) << "skin numbers do not depend on gender";
}

TEST_F(SkinShopTest, OutOfRangeNumbersNeverWriteAndAnOldSaveShowsSkinZero) {
    Open(0);
    auto* changer = Get<ChangeSkinScript>("Main Canvas");
    // 3 is the first number past the three skins. None of these may change the body, and asking
    // whether one is unlocked must answer false without reading outside the list.
    for (int index : {-1, 3, 99}) {
        changer->ChangeSkin(index);
        EXPECT_FALSE(changer->IsUnlocked(index));
    }
    EXPECT_EQ(ChangeSkinScript::unlockedSkins->size(), 3u);
    EXPECT_TRUE(Worn(0)) << "the avatar keeps its body";

    // Stands for a saved number that the shop has no skin for. The avatar falls back to body 0,
    // while the stored number and the list of owned skins are left as they were.
    ChangeSkinScript::selectedSkin = 9;
    ChangeSkinScript::unlockedSkins = std::vector<bool>{true, true, false};
    Open(0);
    EXPECT_TRUE(Worn(0));
    EXPECT_EQ(ChangeSkinScript::selectedSkin, 9) << "the stored number stays";
    EXPECT_EQ(Picture(1).color, Color(1, 1, 1, 1));
}

TEST_F(SkinShopTest, ABoughtSkinIsWornOnTheNextVisitAndANewGameLocksItAgain) {
    Open(30);
    Entry(1).BuyOrChange();
    // Opens the shop again without coins, so body 1 can show only because the choice and the
    // ownership outlived the first visit.
    Open(0);
    EXPECT_TRUE(Worn(1));
    EXPECT_FALSE(Worn(0));
    EXPECT_EQ(Picture(1).color, Color(1, 1, 1, 1));
    ChangeSkinScript::ResetSkins();
    EXPECT_EQ(ChangeSkinScript::selectedSkin, 0);
    // After a reset the list again has its full length with only skin 0 owned, not an empty
    // optional.
    EXPECT_EQ(ChangeSkinScript::unlockedSkins, (std::vector<bool>{true, false, false}));
    // The statics changed while a scene was already running, so the shop is entered once more to
    // see the avatar and pictures follow them.
    Open(0);
    EXPECT_TRUE(Worn(0));
    EXPECT_EQ(Picture(1).color, Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace cid::test
