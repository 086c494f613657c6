// Coins: picked up once by the avatar walking in, remembered by their number.

#include <gtest/gtest.h>

#include "ZoneScene.h"
#include "game/player/CollectsPersist.h"
#include "game/zones/DestroyOnTrigger.h"

namespace cid::test {
namespace {

// Places coins as trigger spheres, walks the avatar into them and checks the money, the score and
// the static list of collected numbers in CollectsPersist. A coin is taken when the avatar's
// collider enters it, but its object goes only at the end of the frame, so tests that look at a
// coin afterwards hold a Handle. Most coins come from AddCoin; one test builds its coin from scene
// text instead.
class DestroyOnTriggerTest : public ZoneScene {
protected:
    DestroyOnTrigger& AddCoin(const std::string& name, float x, int money = 5) {
        GameObject& o = world().CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(0.5f);
        sphere.SetIsTrigger(true);
        auto& coin = o.AddComponent<DestroyOnTrigger>();
        coin.moneyValue = money;
        coin.bonusPoints = 1;
        return coin;
    }
    using Items = std::vector<std::int32_t>;
};

TEST_F(DestroyOnTriggerTest, WalkingIntoACoinAwardsRemembersAndRemovesIt) {
    // Built from scene text, so the award values and the empty condition are read from data
    // instead of being set on the component.
    ASSERT_TRUE(Build(R"(scene: Moedas
objects:
  - name: Moeda (12)
    components:
      - type: SphereCollider
        radius: 0.5
        isTrigger: true
      - type: DestroyOnTrigger
        bonusPoints: 1
        moneyValue: 5
        xp: 0
        condition:
          luaExpression: ""
)"));
    const Handle<GameObject> coin(world().Find("Moeda (12)"));
    AddAvatar();
    Frames(1);
    WalkTo(0);
    EXPECT_FALSE(coin);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
    EXPECT_EQ(PlayerManagerScript::GetScore(), 1);
    EXPECT_EQ(CollectsPersist::getItens, Items{12});
}

// Both enter in the same step, before the coin's removal at the end of the frame.
TEST_F(DestroyOnTriggerTest, TwoCollidersOfTheAvatarPickItUpOnce) {
    AddCoin("Moeda (3)", 0);
    AddAvatar().AddComponent<BoxCollider>().SetSize(glm::vec3(0.4f));
    Frames(1);
    WalkTo(0);
    // One pick-up is worth 5; a second award from the other collider would make it 10.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 5);
    EXPECT_EQ(CollectsPersist::getItens, Items{3});
}

TEST_F(DestroyOnTriggerTest, TheNumberIsTheFirstDigitRunOfTheNameAndIsStoredOnce) {
    struct Case {
        const char* name;
        Items expected;
    };
    // The last two rows sit around the limit of std::int32_t: 2147483647 is its largest value and
    // is stored, while 4294967296 is 2 to the power 32 and stores nothing.
    const Case cases[] = {
        {"Moeda (7)", {7}},
        {"Moeda (007)", {7}},         // the same coin as "Moeda (7)"
        {"Moeda (12) (3)", {12}},
        {"Moeda", {}},
        {"Moeda (4294967296)", {}},   // does not fit 32 bits
        {"Moeda (2147483647)", {2147483647}},
    };
    for (const Case& c : cases) {
        // The list is static and would keep the numbers of earlier rounds: the third case would
        // then read 7 and 12 instead of 12 alone.
        CollectsPersist::getItens.clear();
        AddCoin(c.name, 0);
        AddAvatar();
        Frames(1);
        WalkTo(0);
        EXPECT_EQ(CollectsPersist::getItens, c.expected) << c.name;
        // Each round adds its own avatar, so the old one is removed and a frame run before the
        // next.
        world().Destroy(*avatar);
        Frames(1);
    }
}

TEST_F(DestroyOnTriggerTest, ASecondCoinWithTheSameNumberAwardsButIsStoredOnce) {
    AddCoin("Moeda (7)", 0);
    AddCoin("Moeda (007)", 3);
    AddAvatar();
    Frames(1);
    WalkTo(0);
    WalkTo(3);
    // Both coins pay 5, although 7 and 007 are the same number and share one entry.
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 10);
    EXPECT_EQ(CollectsPersist::getItens, Items{7});
}

TEST_F(DestroyOnTriggerTest, AFalseConditionOrAnotherColliderLeavesTheCoin) {
    DestroyOnTrigger& locked = AddCoin("Moeda (1)", 0);
    // The condition names a quest, and no dialogue service runs here to report it active, so it is
    // false.
    locked.condition.requiredStates.push_back({"Reciclagem", QuestState::Active});
    const Handle<GameObject> lockedCoin(locked.gameObject());
    const Handle<GameObject> untouched(AddCoin("Moeda (2)", 3).gameObject());
    AddAvatar();
    GameObject& ball = world().CreateObject("Bola");
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    // The ball sits inside the second coin while the avatar walks only to 0, so that coin is
    // touched by a collider that is not the avatar's.
    ball.transform().SetPosition({3, 0, 0});
    Frames(1);
    WalkTo(0);
    EXPECT_TRUE(lockedCoin);
    EXPECT_TRUE(untouched);
    EXPECT_TRUE(CollectsPersist::getItens.empty());
}

// Without a statistics behaviour on the avatar the coin is still collected.
TEST_F(DestroyOnTriggerTest, AnAvatarWithoutStatisticsStillCollects) {
    const Handle<GameObject> coin(AddCoin("Moeda (9)", 0).gameObject());
    AddAvatar();
    // Removes only the statistics component; the avatar keeps its object and collider and can
    // still enter the coin.
    world().Destroy(*avatar->GetComponent<PlayerManagerScript>());
    Frames(1);
    WalkTo(0);
    EXPECT_FALSE(coin);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_EQ(CollectsPersist::getItens, Items{9});
}

}  // namespace
}  // namespace cid::test
