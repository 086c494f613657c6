// The remembered avatar positions: one entry per scene, the infinity marker for none.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/player/PlayerPositionPersist.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Passing this single value to glm::vec3 fills all three coordinates, which gives the marker that
// stands for no position.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Exact comparison works here because infinity equals itself. The test is narrower than
// IsPosition: a NaN, a negative infinity or one finite coordinate makes it false.
bool IsMarker(const glm::vec3& p) { return p.x == kInf && p.y == kInf && p.z == kInf; }

class PlayerPositionPersistTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        // The loaders build nothing. The scenes only have to be registered, because their number
        // sets the length of the position list.
        for (const char* name : {"Title", "Bairro", "Casa"}) world().Get<SceneManager>().AddScene(name, [](World&) { return true; });
    }

    GameObject& AddAvatar(glm::vec3 at) {
        GameObject& o = world().CreateObject("PlayerChar");
        o.SetTag("Player");
        o.transform().SetPosition(at);
        return o;
    }
};

TEST_F(PlayerPositionPersistTest, TheListHasAMarkerForEverySceneUntilAPositionIsStored) {
    // No position has been stored yet, so the list must already be as long as the scene list, with
    // a marker in each of its three entries.
    const auto& list = PlayerPositionPersist::getPositions();
    ASSERT_EQ(list.size(), 3u);
    for (const glm::vec3& p : list) EXPECT_TRUE(IsMarker(p));

    PlayerPositionPersist::storeInChangeScene(1);
    EXPECT_TRUE(IsMarker(PlayerPositionPersist::getPositionInScene(1))) << "no avatar, nothing stored";

    AddAvatar({3, 0, -4});
    PlayerPositionPersist::storeInChangeScene(1);
    EXPECT_EQ(PlayerPositionPersist::getPositionInScene(1), glm::vec3(3, 0, -4));
    EXPECT_TRUE(IsMarker(PlayerPositionPersist::getPositionInScene(2)));

    // The reset puts markers back but leaves the length alone, so scene indices stay valid
    // afterwards.
    PlayerPositionPersist::resetPosition();
    EXPECT_EQ(PlayerPositionPersist::getPositions().size(), 3u) << "the reset keeps the list";
    EXPECT_TRUE(IsMarker(PlayerPositionPersist::getPositionInScene(1)));
}

TEST_F(PlayerPositionPersistTest, AnIndexOutsideTheListIsNeitherReadNorWritten) {
    AddAvatar({1, 2, 3});
    // With three scenes the valid indices are 0 to 2, so 3 is the first one past the end. An
    // avatar exists here, so only the range check can stop the store.
    for (int index : {-1, 3, 1000}) {
        PlayerPositionPersist::storeInChangeScene(index);
        EXPECT_TRUE(IsMarker(PlayerPositionPersist::getPositionInScene(index))) << index;
    }
    EXPECT_EQ(PlayerPositionPersist::getPositions().size(), 3u);
    for (const glm::vec3& p : PlayerPositionPersist::getPositions()) EXPECT_TRUE(IsMarker(p));
}

// A save made with fewer scenes in the build list: the missing scenes read as none,
// and the markers stay what they were so they are written back unchanged.
TEST_F(PlayerPositionPersistTest, AShorterAdoptedListIsPaddedWithMarkers) {
    PlayerPositionPersist::changeVectors({glm::vec3(kInf), {5, 0, 6}});
    const auto& list = PlayerPositionPersist::getPositions();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(IsMarker(list[0]));
    EXPECT_EQ(list[1], glm::vec3(5, 0, 6));
    EXPECT_TRUE(IsMarker(list[2]));

    // A padded entry is an ordinary slot: once an avatar exists, storing at index 2 replaces its
    // marker.
    AddAvatar({7, 0, 8});
    PlayerPositionPersist::storeInChangeScene(2);
    EXPECT_EQ(PlayerPositionPersist::getPositionInScene(2), glm::vec3(7, 0, 8));
}

TEST_F(PlayerPositionPersistTest, ALongerAdoptedListIsKeptWhole) {
    // Five entries against three scenes: nothing is cut off, and index 4 stays readable although
    // no scene has it.
    PlayerPositionPersist::changeVectors(std::vector<glm::vec3>(5, {1, 1, 1}));
    EXPECT_EQ(PlayerPositionPersist::getPositions().size(), 5u);
    EXPECT_EQ(PlayerPositionPersist::getPositionInScene(4), glm::vec3(1, 1, 1));
}

TEST_F(PlayerPositionPersistTest, AnyCoordinateThatIsNotFiniteMeansNoPosition) {
    struct Case {
        glm::vec3 p;
        bool isPosition;
    };
    // The origin is a real position, so zero can't mean none. One coordinate that is infinite or
    // NaN is enough to reject the whole vector.
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{-450, 3, 300}, true}, Case{glm::vec3(kInf), false},
                          Case{{kInf, 0, 0}, false}, Case{{0, kNaN, 0}, false}, Case{{0, 0, -kInf}, false}})
        EXPECT_EQ(PlayerPositionPersist::IsPosition(c.p), c.isPosition)
            << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

}  // namespace
}  // namespace cid::test
