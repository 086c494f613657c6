// Every minigame whose player is a person shows the avatar the player made: the boy's or
// the girl's skin worn in the town, under the minigame's animator, carrying what the
// minigame gives it on its body.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/minigames/MinigameAvatarLook.h"
#include "game/player/PlayerManagerScript.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/PersonLook.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

struct Case {
    const char* scene;
    bool male;
    int skin;
    const char* worn;  // the skin template the player should wear
    unsigned shirt;    // that template's shirt colour
    HairStyle hair;    // and its hair style
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.scene << (c.male ? " boy " : " girl ") << c.skin;
}

class MinigameAvatarLookTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const Case& c = GetParam();
        PlayerManagerScript::isMale = c.male;
        ChangeSkinScript::selectedSkin = c.skin;
        ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
        ASSERT_TRUE(game.Enter(c.scene));
        game.Frames(2);
        player = game.world().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }

    static Color Hex(unsigned rgb) {
        return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
                static_cast<float>(rgb & 255) / 255};
    }

    GameHarness game;
    GameObject* player = nullptr;
};

TEST_P(MinigameAvatarLookTest, ThePlayerWearsTheAvatarsGenderAndSkin) {
    const Case& c = GetParam();
    std::vector<PersonLook*> people;
    player->GetComponentsInChildren(people, true);
    ASSERT_EQ(people.size(), 1u) << "one body, the minigame's own is gone";
    const PersonLook& look = *people[0];
    EXPECT_EQ(look.gameObject().name(), std::string(c.worn) + "(Clone)");
    EXPECT_TRUE(look.gameObject().activeInHierarchy());
    const Color shirt = Hex(c.shirt);
    EXPECT_NEAR(look.shirt.r, shirt.r, 1e-3f);
    EXPECT_NEAR(look.shirt.g, shirt.g, 1e-3f);
    EXPECT_NEAR(look.shirt.b, shirt.b, 1e-3f);
    EXPECT_EQ(look.hairStyle, c.hair);
    // Its limbs follow the minigame's own animator: the nearest one above the body.
    EXPECT_EQ(look.gameObject().GetComponentInParent<Animator>(), player->GetComponent<Animator>());
}

INSTANTIATE_TEST_SUITE_P(Minigames, MinigameAvatarLookTest,
                         testing::Values(Case{"RescueMaze", true, 3, "Roupa Menino 3", 0xD32F2F, HairStyle::Curto},
                                         Case{"ReportMaze", false, 5, "Roupa Menina 5", 0xECEFF1, HairStyle::Crespo},
                                         Case{"RemedyRun", true, 0, "Roupa Menino 0", 0x1E88E5, HairStyle::Curto},
                                         // An old save's number the skins lack shows skin 0.
                                         Case{"RemedyRun", false, 11, "Roupa Menina 0", 0xE91E63,
                                              HairStyle::Comprido}));

TEST(MinigameAvatarLook, TheRunnersBagGoesOnTheWornBody) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
    PlayerManagerScript::isMale = false;
    ChangeSkinScript::selectedSkin = 2;
    ASSERT_TRUE(game.Enter("RemedyRun"));
    game.Frames();
    const MinigameAvatarLook* look = game.Get<MinigameAvatarLook>("Modelo");
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->worn.get(), nullptr);
    const Transform* body = look->worn->transform().Find("Corpo");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->Find("Bolsa"), nullptr);
    EXPECT_NE(body->Find("Cruz"), nullptr);
    EXPECT_EQ(look->transform().childCount(), 1u);
}

}  // namespace
}  // namespace cid::test
