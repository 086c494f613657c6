/*
 * Checks the pulsing rings around an objective marker. ObjectiveSpotlight creates the rings in its
 * first frame as children of the marker, hands them its scale range and spreads their starting
 * scales over it. From the next frame SpotlightAnimation grows each ring toward a point just above
 * the maximum and drops it back to the minimum once the maximum is reached.
 */
#include <gtest/gtest.h>

#include "game/map/ObjectiveSpotlight.h"
#include "game/map/SpotlightAnimation.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The marker is moved and turned so that the rings' world position and rotation can be told from
// defaults. The scale range is left out because the test checks its default, 0.8 to 1.2.
constexpr const char* kMarkerScene = R"(scene: Marker
objects:
  - name: Marker
    position: [3, 0, -4]
    rotation: [0, 30, 0]
    components:
      - type: ObjectiveSpotlight
        numSpotlight: 4
        spotlightIconTemplate: Ring
)";

TEST(ObjectiveSpotlight, CreatesRingsWithEvenlySpreadScales) {
    GameHarness game;
    World& world = game.world();
    ASSERT_TRUE(game.Template(R"(template: Ring
components:
  - type: SpotlightAnimation
)"));
    ASSERT_TRUE(game.Build(kMarkerScene));
    GameObject& marker = *world.Find("Marker");
    auto& spotlight = *marker.GetComponent<ObjectiveSpotlight>();
    EXPECT_EQ(spotlight.minScale, 0.8f);
    EXPECT_EQ(spotlight.maxScale, 1.2f);
    EXPECT_TRUE(spotlight.spotlights.empty());

    // The rings are made in the first frame; they start pulsing in the next.
    game.Frames();
    ASSERT_EQ(spotlight.spotlights.size(), 4u);
    // The step is (1.2 - 0.8) / 4 = 0.1, and ring i starts i + 1 steps below the maximum. The last
    // one starts at the minimum and none at the maximum, where it would restart at once.
    const float scales[] = {1.1f, 1.0f, 0.9f, 0.8f};
    const glm::quat flat = EulerToQuat({90, 0, 0});
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        GameObject* ring = spotlight.spotlights[i].get();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->transform().parent(), &marker.transform());
        EXPECT_NEAR(glm::distance(ring->transform().position(), glm::vec3(3, 0, -4)), 0, 1e-5f);
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // counts. The rings lie flat in the world whatever the marker's turn.
        EXPECT_NEAR(std::abs(glm::dot(ring->transform().rotation(), flat)), 1, 1e-5f);
        auto& pulse = *ring->GetComponent<SpotlightAnimation>();
        EXPECT_EQ(pulse.minScale, 0.8f);
        EXPECT_EQ(pulse.maxScale, 1.2f);
        EXPECT_NEAR(ring->transform().localScale().x, scales[i], 1e-5f);
        EXPECT_NEAR(ring->transform().localScale().y, scales[i], 1e-5f);
        EXPECT_EQ(ring->transform().localScale().z, 1.0f);
    }
    game.Frames();
    const float first = spotlight.spotlights[0]->transform().localScale().x;
    // Each frame covers 5 % of the way to 1.21, which is the maximum plus 0.01: 1.1 + 0.11 * 0.05
    // = 1.1055.
    EXPECT_NEAR(first, 1.1f + (1.21f - 1.1f) * 0.05f, 1e-5f);
}

TEST(ObjectiveSpotlight, NoRingsForNoCountOrNoTemplate) {
    for (int count : {0, -3}) {
        GameHarness game;
        World& world = game.world();
        GameObject& marker = world.CreateObject("Marker");
        auto& spotlight = marker.AddComponent<ObjectiveSpotlight>();
        spotlight.numSpotlight = count;
        game.Frames();
        EXPECT_TRUE(spotlight.spotlights.empty()) << count;
        EXPECT_EQ(marker.transform().childCount(), 0u);
    }
    GameHarness game;
    World& world = game.world();
    GameObject& marker = world.CreateObject("Marker");
    auto& spotlight = marker.AddComponent<ObjectiveSpotlight>();
    game.Frames();
    // Without a template the default count of 2 still gives the list two entries, but no object is
    // created under the marker.
    EXPECT_EQ(spotlight.spotlights.size(), 2u);
    EXPECT_EQ(marker.transform().childCount(), 0u);
}

TEST(SpotlightAnimation, GrowsEverMoreSlowlyAndRestartsAtTheTop) {
    GameHarness game;
    World& world = game.world();
    GameObject& ring = world.CreateObject("Ring");
    ring.transform().SetLocalScale({1.19f, 1.19f, 1});
    auto& pulse = ring.AddComponent<SpotlightAnimation>();
    pulse.minScale = 0.8f;
    pulse.maxScale = 1.2f;
    game.Frames();
    EXPECT_NEAR(ring.transform().localScale().x, 1.191f, 1e-6f);
    EXPECT_EQ(pulse.scale, ring.transform().localScale().x);
    EXPECT_EQ(ring.transform().localScale().y, ring.transform().localScale().x);

    // The gap to 1.21 shrinks by 5 % a frame: it first falls to 0.01 or less in frame 14.
    int frame = 1;
    // The restart sets the minimum itself, so an exact comparison finds it. The bound of 100 ends
    // the loop if the restart never comes.
    while (ring.transform().localScale().x != 0.8f && frame < 100) {
        ASSERT_LT(ring.transform().localScale().x, 1.2f);
        game.Frames();
        ++frame;
    }
    EXPECT_EQ(frame, 14);
    game.Frames();
    // The restart frame shows the plain minimum; growth resumes a frame later, with a gap of 1.21
    // - 0.8 = 0.41.
    EXPECT_NEAR(ring.transform().localScale().x, 0.8f + 0.41f * 0.05f, 1e-6f);
}

}  // namespace
}  // namespace cid::test
