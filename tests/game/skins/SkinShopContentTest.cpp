// The game's skin shop on a canvas beside the game's avatars: the pictures drawn from the
// avatar's own skins, prices from a few coins up, a purchase worn at once and in the
// next scene, the refusal, and the avatar's preview camera following the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/player/PlayerManagerScript.h"
#include "game/player/WindowEvent.h"
#include "game/skins/BuyScript.h"
#include "game/skins/ChangeSkinScript.h"
#include "game/skins/SkinMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr const char* kTown = R"(scene: Cidade
objects:
  - instance: Player Spawner
    set: {PlayerSpawnerScript: {initialPosition: [0, 0, 0]}}
  - instance: Main Canvas
    children:
      - instance: Skin Shop
)";

// Has the avatar but no canvas and no shop, so a worn skin seen here cannot depend on the shop
// being in the scene.
constexpr const char* kHouse = R"(scene: Casa
objects:
  - instance: Player Spawner
    set: {PlayerSpawnerScript: {initialPosition: [0, 0, 0]}}
)";

class SkinShopContentTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // The templates come first because both scenes are made of instances of them.
        ASSERT_TRUE(GameTemplates());
        ASSERT_TRUE(AddScene(kTown));
        ASSERT_TRUE(AddScene(kHouse));
        // Set before entering, since the shop picks its previews by gender when the scene starts;
        // the names checked below are the "Menina" ones.
        PlayerManagerScript::isMale = false;
        ASSERT_TRUE(Enter("Cidade"));
        Frames(2);
    }

    // Looked up anew on each call, so after a scene change it gives the avatar of the scene just
    // entered.
    GameObject& Avatar() { return *world().FindWithTag("Player"); }
    // Goes through the children by hand because Find passes over inactive objects. A missing skin
    // gives false just like a hidden one, so a false result does not prove that the skin exists.
    bool Worn(int i) {
        for (Transform* child : Avatar().transform().children())
            if (child->gameObject().name() == "Roupa " + std::to_string(i)) return child->gameObject().activeSelf();
        return false;
    }
    // Gives null when the avatar has no such child; the tests use the result without checking it.
    Camera* PreviewCamera() {
        for (Transform* child : Avatar().transform().children())
            if (child->gameObject().name() == "Avatar Camera") return child->gameObject().GetComponent<Camera>();
        return nullptr;
    }
    BuyScript& Entry(int i) { return *Get<BuyScript>("Item " + std::to_string(i)); }
};

TEST_F(SkinShopContentTest, EachSkinIsDrawnOnceFromTheAvatarsOwnModels) {
    std::vector<SkinMesh*> skins;
    // The flag takes in inactive objects too: only one skin is worn at a time, so without it the
    // others would be missed.
    Avatar().GetComponentsInChildren(skins, true);
    ASSERT_EQ(skins.size(), 7u);
    GameObject* room = Find("Provador");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->transform().childCount(), 7u);
    // Preview slots and skins are paired by position, so the slot at index i must show the skin
    // found at index i.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(i);
        const GameObject& slot = room->transform().GetChild(i)->gameObject();
        EXPECT_EQ(slot.name(), "Prévia Menina " + std::to_string(i));
        std::vector<Camera*> cameras;
        slot.GetComponentsInChildren(cameras);
        ASSERT_EQ(cameras.size(), 1u);
        EXPECT_TRUE(cameras[0]->still);
        // The camera draws into a texture named after its slot, and the shop's pictures use that
        // same name as their sprite to show the result.
        EXPECT_EQ(cameras[0]->targetTexture.name, slot.name());
        std::vector<MeshRenderer*> copied, own;
        slot.GetComponentsInChildren(copied);
        skins[i]->gameObject().GetComponentsInChildren(own, true);
        // The skin's parts that show when it is worn (one hair style, a skirt or not).
        const auto hidden = [&](const MeshRenderer* r) {
            // Climbs from the part towards the skin and stops before the skin itself, because an
            // unworn skin is inactive at its root and would make all its parts count as hidden.
            // The part must lie below the skin, or the climb would run off the top of the tree.
            for (const Transform* t = &r->transform(); t != &skins[i]->transform(); t = t->parent())
                if (!t->gameObject().activeSelf()) return true;
            return false;
        };
        own.erase(std::remove_if(own.begin(), own.end(), hidden), own.end());
        EXPECT_EQ(copied.size(), own.size()) << "every part of the skin, and nothing else";
        // The avatar's skins are found by their SkinMesh components, so a copy that kept one would
        // be counted among them.
        std::vector<SkinMesh*> marks;
        slot.GetComponentsInChildren(marks, true);
        EXPECT_TRUE(marks.empty()) << "a copy is never taken for a skin of the avatar";
    }
}

TEST_F(SkinShopContentTest, APurchaseIsWornAtOnceAndInTheNextScene) {
    ASSERT_FALSE(PreviewCamera()->enabled());
    Tap("Botão Loja");
    ASSERT_NE(world().Find("Janela da Loja"), nullptr);
    EXPECT_EQ(WindowEvent::OpenWindowCount(), 1u) << "the avatar stands still while the shop is open";
    EXPECT_TRUE(PreviewCamera()->enabled());
    // Starts at 1 because skin 0 is worn from the beginning and is not for sale here; the
    // comparison needs a priced neighbour, so it starts at 2.
    for (int i = 1; i < 7; ++i) {
        ASSERT_TRUE(Entry(i).price.has_value()) << i;
        if (i > 1) {
            EXPECT_GT(*Entry(i).price, *Entry(i - 1).price) << "from cheap to dear";
        }
    }
    EXPECT_LE(*Entry(1).price, 5) << "the first is within reach after a few coins";
    EXPECT_EQ(Get<Image>("Item 2")->sprite, "Prévia Menina 2");

    EXPECT_TRUE(Entry(0).wornMark->activeSelf()) << "the shop shows which skin is worn";
    EXPECT_FALSE(Entry(1).wornMark->activeSelf());

    // Adds exactly the first price to an empty purse. The purchase brings it back to 0, which is
    // what makes the dearer second item end in the refusal below.
    PlayerManagerScript::ChangeMoneyStatic(*Entry(1).price);
    Tap("Item 1");
    EXPECT_TRUE(Worn(1));
    EXPECT_FALSE(Worn(0));
    EXPECT_TRUE(Entry(1).wornMark->activeSelf());
    EXPECT_FALSE(Entry(0).wornMark->activeSelf());
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    Tap("Item 2");
    ASSERT_NE(world().Find("Alerta da Loja"), nullptr);
    EXPECT_EQ(Get<Text>("Mensagem")->text, BuyScript::kNotEnough);
    EXPECT_TRUE(Worn(1));
    Tap("OK da Loja");
    EXPECT_EQ(world().Find("Alerta da Loja"), nullptr);
    Tap("Fechar Loja");
    EXPECT_EQ(world().Find("Janela da Loja"), nullptr);
    // The camera was off before the shop opened, came on with the window and must go off again
    // with it.
    EXPECT_FALSE(PreviewCamera()->enabled());

    // Enters a scene with a new avatar, so the skin shown there has to come from the choice kept
    // outside the scene.
    ASSERT_TRUE(Enter("Casa"));
    Frames(2);
    EXPECT_TRUE(Worn(1)) << "a scene without the shop shows the worn skin";
    EXPECT_FALSE(Worn(0));
}

}  // namespace
}  // namespace cid::test
