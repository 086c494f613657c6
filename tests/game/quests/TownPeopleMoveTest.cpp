// The game's people as its scenes place them: every body is moved by an animator
// (townspeople stand and breathe, each in its own idle gesture), and the aunt walks
// with her legs when the story sends her.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/quests/NPCMovement.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LimbAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The path starts at the figure and goes down the hierarchy by slashes, as in "Corpo/Perna
// Esquerda". It has to name an existing part, since the result is dereferenced at once.
GameObject& Part(LimbAnimator& figure, const char* path) { return figure.transform().Find(path)->gameObject(); }

class TownPeopleMove : public testing::TestWithParam<const char*> {
protected:
    GameHarness game;

    void SetUp() override {
        ASSERT_TRUE(game.GameScenes({GetParam()}));
        ASSERT_TRUE(game.Enter(GetParam()));
    }

    std::vector<LimbAnimator*> Figures() {
        std::vector<LimbAnimator*> out;
        game.world().FindObjectsOfType(out);
        return out;
    }
};

TEST_P(TownPeopleMove, EveryPersonIsAnimatedAndNoneInViewStandsStill) {
    // One frame runs before the first poses are read, so that two animated poses are compared and
    // not the scene's resting pose with an animated one.
    game.Frames(1);
    std::vector<LimbAnimator*> figures = Figures();
    ASSERT_FALSE(figures.empty());
    std::vector<glm::quat> first;
    for (LimbAnimator* f : figures) {
        EXPECT_NE(f->gameObject().GetComponentInParent<Animator>(), nullptr)
            << f->transform().parent()->gameObject().name() << " has no animator to follow";
        EXPECT_TRUE(f->seenThrough) << "posed even where nobody sees it";
        first.push_back(Part(*f, "Corpo").transform().localRotation());
    }
    game.Seconds(2);
    int inView = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // A figure nobody sees may keep its pose, so only visible ones are held to moving. The
        // index pairs each figure with its own earlier rotation.
        if (!figures[i]->seenThrough || !figures[i]->seenThrough->isVisible()) continue;
        ++inView;
        EXPECT_NE(Part(*figures[i], "Corpo").transform().localRotation(), first[i])
            << figures[i]->transform().parent()->gameObject().name() << " stands like a statue";
    }
    // Without this count a scene with everybody out of view would skip every comparison and still
    // pass.
    EXPECT_GT(inView, 0) << "the camera sees somebody";
}

INSTANTIATE_TEST_SUITE_P(Scenes, TownPeopleMove, testing::Values("City", "AuntHouse", "Hospital", "Playground"));

TEST(TownPeopleWalk, TheAuntWalksToTheKitchenOnHerLegs) {
    GameHarness game;
    ASSERT_TRUE(game.GameScenes({"AuntHouse"}));
    ASSERT_TRUE(game.Enter("AuntHouse"));
    game.Frames(2);
    NPCMovement* aunt = game.Get<NPCMovement>("Tia Mei");
    ASSERT_NE(aunt, nullptr);
    aunt->DefineVector(-23.5, 0, -5);
    GameObject& leg = Part(*aunt->GetComponentInChildren<LimbAnimator>(), "Corpo/Perna Esquerda");
    float forward = 0, back = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.Frames(1);
        // The leg's downward axis, turned into world space and projected on the way the aunt
        // faces: 0 for a leg hanging straight, positive ahead of her, negative behind. A reach of
        // 0.2 is a swing of about 11.5 degrees.
        const float reach = glm::dot(leg.transform().rotation() * glm::vec3(0, -1, 0), aunt->transform().forward());
        forward = std::max(forward, reach);
        back = std::min(back, reach);
    }
    // Both extremes are needed: a leg frozen at a slant would pass one check and fail the other.
    EXPECT_GT(forward, 0.2f);
    EXPECT_LT(back, -0.2f);
}

}  // namespace
}  // namespace cid::test
