// The tutorial's pages and the district banner.

#include <string>

#include <gtest/gtest.h>

#include "game/menus/ShowUI.h"
#include "game/menus/TutorialScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Turns the tutorial's pages by calling its methods and sums up what is visible in one line of
// text, then plays the district banner by handing colliders straight to its trigger method, with
// no need to move bodies. Both tests rely on Find returning only active objects, so a null result
// means hidden. The scene text starts from a wrong picture on purpose: figure 2 is active and
// figure 0 is not, so the first page has to set them right. It also gives three titles but one
// description, which makes the later pages run past the end of that list.
constexpr const char* kTutorial = R"(scene: Tutorial
objects:
  - name: Painel
    components:
      - type: RectTransform
      - type: TutorialScript
        titleText: Painel/Título
        descriptionText: Painel/Descrição
        fowardButton: Painel/Avançar
        backwardButton: Painel/Voltar
        visualDescription: [Painel/Figura 0, Painel/Figura 1, Painel/Figura 2]
        titles: [Andar, Conversar, Agir]
        descriptions: [Use o controle]
    children:
      - {name: Título, components: [{type: RectTransform}, {type: Text}]}
      - {name: Descrição, components: [{type: RectTransform}, {type: Text}]}
      - {name: Avançar, components: [{type: RectTransform}, {type: Button}]}
      - {name: Voltar, components: [{type: RectTransform}, {type: Button}]}
      - {name: Figura 0, active: false}
      - {name: Figura 1, active: false}
      - {name: Figura 2}
)";

class Tutorial : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(kTutorial));
        Frames(1);
        // Kept in a field because Find could not return the panel while a test has it closed.
        panel = world().Find("Painel");
        ASSERT_NE(panel, nullptr);
        tutorial = panel->GetComponent<TutorialScript>();
    }
    // Page, pictures shown, arrows shown, as one line.
    std::string Showing() {
        // For example "1 Conversar: Figura 1 Avançar Voltar": page number, title, then the visible
        // names in the fixed order of the list below.
        std::string s = std::to_string(tutorial->currentPage) + " " + Get<Text>("Título")->text + ":";
        for (const char* name : {"Figura 0", "Figura 1", "Figura 2", "Avançar", "Voltar"})
            if (world().Find(name)) s += std::string(" ") + name;
        return s;
    }
    GameObject* panel = nullptr;
    TutorialScript* tutorial = nullptr;
};

TEST_F(Tutorial, PagesTurnWithinTheirRangeAndReopeningShowsTheFirst) {
    // The open tutorial stops game time, and closing the panel further down sets it to 1 again.
    EXPECT_EQ(world().time().timeScale, 0);
    EXPECT_EQ(Showing(), "0 Andar: Figura 0 Avançar");
    EXPECT_EQ(Get<Text>("Descrição")->text, "Use o controle");
    tutorial->Foward();
    EXPECT_EQ(Showing(), "1 Conversar: Figura 1 Avançar Voltar");
    EXPECT_EQ(Get<Text>("Descrição")->text, "");  // a page without a description
    tutorial->Foward();
    // The call before this one reached page 2, the last, so this one and the next must change
    // nothing.
    tutorial->Foward();
    tutorial->Foward();
    EXPECT_EQ(Showing(), "2 Agir: Figura 2 Voltar");
    panel->SetActive(false);
    EXPECT_EQ(world().time().timeScale, 1);
    panel->SetActive(true);
    // The panel was closed on page 2, so page 0 here shows that activating it starts over.
    EXPECT_EQ(Showing(), "0 Andar: Figura 0 Avançar");
    tutorial->Backward();
    tutorial->Backward();
    EXPECT_EQ(Showing(), "0 Andar: Figura 0 Avançar");
}

TEST(DistrictBanner, TheAvatarShowsTheBannerForFiveSecondsAndTheFirstWaitHidesIt) {
    GameHarness game;
    ASSERT_TRUE(game.Build(R"(scene: Bairros
objects:
  - name: Faixa
    components:
      - type: RectTransform
      - type: Text
  - name: Centro
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: ShowUI, uiObject: Faixa, bairro: Centro}
  - name: Avatar
    tag: Player
    components:
      - type: BoxCollider
  - name: Gato
    components:
      - type: BoxCollider
)"));
    game.Frames(1);
    auto* district = game.Get<ShowUI>("Centro");
    Collider& avatar = *game.Get<Collider>("Avatar");
    // Faixa is active in the scene text, so the script itself has hidden it by the first frame.
    EXPECT_EQ(game.world().Find("Faixa"), nullptr);
    // Gato has a collider but no Player tag, so its entry must not open the banner.
    district->OnTriggerEnter(*game.Get<Collider>("Gato"));
    EXPECT_EQ(game.world().Find("Faixa"), nullptr);
    district->OnTriggerEnter(avatar);
    ASSERT_NE(game.world().Find("Faixa"), nullptr);
    EXPECT_EQ(game.Get<Text>("Faixa")->text, "Centro");
    game.Seconds(3);
    // Entering again at 3 s does not start the five seconds anew: the banner still shows at 3 +
    // 1.9 = 4.9 s and is gone at 5.1 s.
    district->OnTriggerEnter(avatar);
    game.Seconds(1.9);
    EXPECT_NE(game.world().Find("Faixa"), nullptr);
    game.Seconds(0.2);
    EXPECT_EQ(game.world().Find("Faixa"), nullptr);
}

}  // namespace
}  // namespace cid::test
