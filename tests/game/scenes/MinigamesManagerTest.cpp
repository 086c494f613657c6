/*
 * Checks how a menu's buttons, logos and lock icons follow the list of unlocked minigames, and how
 * a logo pulses. MenuScene writes the scene text and Menu builds it and finds the parts by number.
 * The list and the menu size are static members of MinigamesManager, so an unlock made after one
 * menu shows in the next one. A menu has to run its first frame before the size is known and the
 * buttons are set.
 */
#include <gtest/gtest.h>

#include "game/scenes/LogoAnimation.h"
#include "game/scenes/MinigamesManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// A menu of `buttons` buttons, each with a pulsing logo child and a lock icon.
std::string MenuScene(int buttons) {
    // The text stops inside the manager's component, so the two field lines added after the loop
    // still belong to it.
    std::string s = "scene: Menu\nobjects:\n  - name: Menu\n    components:\n      - type: MinigamesManager\n";
    std::string names, locks;
    for (int i = 0; i < buttons; ++i) {
        // The separator goes before every name but the first: two buttons give "Jogo 0, Jogo 1".
        // The std::string in the middle makes this a string concatenation and not pointer
        // arithmetic.
        names += (i ? ", " : "") + std::string("Jogo ") + std::to_string(i);
        locks += (i ? ", " : "") + std::string("Cadeado ") + std::to_string(i);
    }
    s += "        minigameButtons: [" + names + "]\n        blockIcons: [" + locks + "]\n";
    s += "  - name: Canvas\n    components:\n      - type: Canvas\n      - type: RectTransform\n    children:\n";
    for (int i = 0; i < buttons; ++i) {
        const std::string n = std::to_string(i);
        // The lock is a sibling of the button, not its child, while the logo is a child of the
        // button.
        s += "      - name: Jogo " + n +
             "\n        components:\n          - type: RectTransform\n          - type: Image\n"
             "          - type: Button\n        children:\n          - name: Logo " + n +
             "\n            components:\n              - type: RectTransform\n              - type: LogoAnimation\n"
             "      - name: Cadeado " + n + "\n        components:\n          - type: RectTransform\n";
    }
    return s;
}

struct Menu : GameHarness {
    explicit Menu(int buttons) {
        EXPECT_TRUE(Build(MenuScene(buttons)));
    }
    // The result is dereferenced unchecked, so the index must lie within the menu that was built.
    Button& button(int i) { return *world().Find("Jogo " + std::to_string(i))->GetComponent<Button>(); }
    LogoAnimation& logo(int i) {
        return *world().Find("Logo " + std::to_string(i))->GetComponent<LogoAnimation>();
    }
    // Walks the tree because Find passes over inactive objects and an unlocked entry's lock is
    // hidden. Only direct children of the roots are searched, which is where MenuScene puts the
    // locks; an unknown index would leave nothing to return.
    GameObject& lock(int i) {
        GameObject* found = nullptr;
        for (GameObject* root : world().roots())
            for (Transform* child : root->transform().children())
                if (child->gameObject().name() == "Cadeado " + std::to_string(i)) found = &child->gameObject();
        return *found;
    }
};

TEST(MinigamesManager, NothingIsUnlockedBeforeAMenuHasBeenShown) {
    MinigamesManager::unlockedMinigames = std::vector<bool>{true, true, true, true, true};  // from a load
    // The list alone is not enough: indices are checked against the menu size, which stays 0 until
    // a menu has been shown.
    EXPECT_FALSE(MinigamesManager::isUnlocked(2));
    MinigamesManager::UnlockMinigame(3);
    Menu menu(5);
    menu.Frames();
    EXPECT_EQ(MinigamesManager::size, 5);
    EXPECT_TRUE(MinigamesManager::isUnlocked(2));
}

TEST(MinigamesManager, FirstMenuMakesAllLockedAndButtonsFollowTheList) {
    {
        // The inner block ends this menu before the unlocks, so the second menu can learn of them
        // only from the static list.
        Menu menu(5);
        menu.Frames();
        // Stops the test here if no list was made, since the next line dereferences the optional.
        ASSERT_TRUE(MinigamesManager::unlockedMinigames.has_value());
        EXPECT_EQ(*MinigamesManager::unlockedMinigames, std::vector<bool>(5, false));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(menu.button(i).interactable);
            EXPECT_FALSE(menu.logo(i).enabled());
            EXPECT_TRUE(menu.lock(i).activeSelf());
        }
    }
    MinigamesManager::UnlockMinigame(1);
    MinigamesManager::UnlockMinigame(4);
    Menu menu(5);
    menu.Frames();
    const bool expected[] = {false, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MinigamesManager::isUnlocked(i), expected[i]);
        EXPECT_EQ(menu.button(i).interactable, expected[i]);
        EXPECT_EQ(menu.logo(i).enabled(), expected[i]);
        EXPECT_EQ(menu.lock(i).activeSelf(), !expected[i]);
    }
}

TEST(MinigamesManager, IndicesOutsideTheMenuAndTheListAreIgnored) {
    Menu menu(3);
    menu.Frames();
    // 3 is the first index past a menu of three, and -1 must not wrap round into a huge vector
    // index.
    for (int index : {-1, 3, 4, 1000}) {
        SCOPED_TRACE(index);
        MinigamesManager::UnlockMinigame(index);
        EXPECT_FALSE(MinigamesManager::isUnlocked(index));
    }
    EXPECT_EQ(*MinigamesManager::unlockedMinigames, std::vector<bool>(3, false));
    MinigamesManager::UnlockMinigame(2);
    EXPECT_TRUE(MinigamesManager::isUnlocked(2));
}

TEST(MinigamesManager, AShorterLoadedListIsPaddedWithLockedEntries) {
    MinigamesManager::unlockedMinigames = std::vector<bool>{true, false, true};
    Menu menu(5);
    menu.Frames();
    // The three loaded entries keep their values and two locked ones are added at the end to match
    // the five buttons.
    EXPECT_EQ(*MinigamesManager::unlockedMinigames, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_TRUE(menu.button(2).interactable);
    EXPECT_FALSE(menu.button(4).interactable);
    EXPECT_TRUE(menu.lock(4).activeSelf());
    // Index 4 lay beyond the loaded list, so this works only because the list was padded.
    MinigamesManager::UnlockMinigame(4);
    EXPECT_TRUE(MinigamesManager::isUnlocked(4));
}

TEST(MinigamesManager, MissingButtonsAndLocksAreSkipped) {
    GameHarness game;
    World& world = game.world();
    MinigamesManager::unlockedMinigames = std::vector<bool>{true, true};
    ASSERT_TRUE(game.Build(R"(scene: Menu
objects:
  - name: Menu
    components:
      - type: MinigamesManager
        minigameButtons: [~, Only]
        blockIcons: [~]
  - name: Only
    components:
      - type: Button
)"));
    game.Frames();
    // The empty first slot (~ is null in YAML) still counts, so "Only" keeps index 1 and takes its
    // state from the second list entry. No lock icon exists for that index.
    EXPECT_EQ(MinigamesManager::size, 2);
    EXPECT_TRUE(world.Find("Only")->GetComponent<Button>()->interactable);
}

TEST(LogoAnimation, PulsesBetweenItsLimitsAStepPerFrame) {
    GameHarness game;
    World& world = game.world();
    GameObject& logo = world.CreateObject("Logo");
    logo.AddComponent<RectTransform>();
    logo.transform().SetLocalScale({1, 1, 1});
    auto& pulse = logo.AddComponent<LogoAnimation>();
    pulse.minScale = 0.92f;
    pulse.maxScale = 1.07f;
    pulse.animationRate = 0.05f;
    // Grows past the top, turns and shrinks past the bottom, turns again.
    const float expected[] = {1.05f, 1.1f, 1.05f, 1.0f, 0.95f, 0.9f, 0.95f};
    for (float scale : expected) {
        game.Frames();
        // Repeated float additions drift a little, hence the tolerance; z is left alone by the
        // pulse and can be compared exactly.
        EXPECT_NEAR(logo.transform().localScale().x, scale, 1e-5f);
        EXPECT_NEAR(logo.transform().localScale().y, scale, 1e-5f);
        EXPECT_EQ(logo.transform().localScale().z, 1.0f);
    }
}

TEST(LogoAnimation, WithoutARectangleDoesNothing) {
    GameHarness game;
    World& world = game.world();
    GameObject& logo = world.CreateObject("Logo");
    logo.AddComponent<LogoAnimation>();
    game.Frames(2);
    // The object has a plain transform but no RectTransform, so its scale stays at the initial 1.
    EXPECT_EQ(logo.transform().localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace cid::test
