// The avatar's creation and placement per scene, the cameras around it, and the
// collected coins that every placement removes.

#include <limits>

#include <gtest/gtest.h>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/PlayerPositionPersist.h"
#include "game/player/PlayerSpawnerScript.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr const char* kMaleAvatar = R"(template: Avatar Menino
components:
  - type: Rigidbody
  - type: SphereCollider
    radius: 0.25
  - type: PlayerManagerScript
)";

// Matches the male template except for the child object, which the tests look for to tell which
// avatar was created.
constexpr const char* kFemaleAvatar = R"(template: Avatar Menina
components:
  - type: Rigidbody
  - type: SphereCollider
    radius: 0.25
  - type: PlayerManagerScript
children:
  - name: Trança
)";

// The square remembers where the avatar was; the house never does and never turns it.
constexpr const char* kSquare = R"(scene: Praça
objects:
  - name: Spawner
    components:
      - type: PlayerSpawnerScript
        playerMale: Avatar Menino
        playerFemale: Avatar Menina
        initialPosition: [4, 0, 2]
  - name: Main Camera
    tag: MainCamera
    components:
      - type: Camera
      - type: CameraInitialPosition
  - name: Minimap Camera
    components:
      - type: Camera
      - type: CameraInitialPosition
        distanceFromPlayer: [0, 100, 0]
  - name: Avatar Camera
    components:
      - type: Camera
  - name: Moeda (3)
  - name: Moeda (4)
  - name: Banco
    children:
      - name: Moeda (007)
)";

// Its coin has the same number as one in the square, so a test can show that the number alone
// doesn't decide whether a coin is removed.
constexpr const char* kHouse = R"(scene: Casa
objects:
  - name: Spawner
    components:
      - type: PlayerSpawnerScript
        playerMale: Avatar Menino
        playerFemale: Avatar Menina
        initialPosition: [1, 0, 1]
        usePreviousPosition: false
        rotate: false
  - name: Moeda (3)
)";

class PlayerSpawnerTest : public testing::Test, public GameHarness {
protected:
    // The scenes are registered in this order, which gives the square index 0 and the house index
    // 1. Tests that hand over a position list rely on it.
    void SetUp() override {
        for (const char* text : {kMaleAvatar, kFemaleAvatar}) ASSERT_TRUE(Template(text));
        for (const char* text : {kSquare, kHouse}) ASSERT_TRUE(AddScene(text));
    }

    // Loads a scene and runs its first frame.
    void Visit(const char* scene) {
        ASSERT_TRUE(Enter(scene));
        Frames();
    }

    // Looks the avatar up anew on each call, because entering a scene brings a new one.
    GameObject& Avatar() {
        GameObject* avatar = world().FindWithTag("Player");
        EXPECT_NE(avatar, nullptr);
        return *avatar;
    }

    glm::vec3 Position(const char* object) { return world().Find(object)->transform().position(); }

    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions it is 1 when the rotations match, and the margin allows for
    // rounding.
    static bool SameRotation(const glm::quat& a, const glm::quat& b) {
        return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
    }

};

TEST_F(PlayerSpawnerTest, AFirstVisitStartsAtTheInitialPositionFacingMinusX) {
    Visit("Praça");
    GameObject& avatar = Avatar();
    EXPECT_EQ(avatar.name(), "PlayerChar");
    EXPECT_EQ(world().Find("Spawner")->GetComponent<PlayerSpawnerScript>()->player.get(), &avatar);
    EXPECT_EQ(avatar.transform().position(), glm::vec3(4, 0, 2));
    const glm::vec3 facing = avatar.transform().forward();
    EXPECT_NEAR(facing.x, -1, 1e-5f);
    EXPECT_NEAR(facing.z, 0, 1e-5f);
    EXPECT_EQ(avatar.transform().Find("Trança"), nullptr) << "the male avatar by default";
    // This camera sets no distance in the scene text, so the expected offset is the component's
    // default. The minimap camera sets its own and stands 100 above the avatar.
    EXPECT_EQ(Position("Main Camera"), glm::vec3(4, 0, 2) + glm::vec3(12.5f, 15.5f, 0));
    EXPECT_EQ(Position("Minimap Camera"), glm::vec3(4, 100, 2));
    EXPECT_EQ(Position("Avatar Camera"), glm::vec3(0)) << "a camera without a placement is left alone";
}

TEST_F(PlayerSpawnerTest, TheFemaleAvatarWhenTheGenderIsNotMale) {
    // Set before the visit, because the spawner chooses the template when it creates the avatar.
    PlayerManagerScript::isMale = false;
    Visit("Casa");
    EXPECT_NE(Avatar().transform().Find("Trança"), nullptr);
    // glm takes w first, so this is the identity rotation: the avatar keeps the heading it was
    // created with.
    EXPECT_TRUE(SameRotation(Avatar().transform().rotation(), glm::quat(1, 0, 0, 0))) << "rotate is false";
}

TEST_F(PlayerSpawnerTest, ComingBackPutsTheAvatarWhereItLeftWithTheCreationHeading) {
    Visit("Praça");
    const glm::quat created = Avatar().transform().rotation();
    // Changes both place and heading, so the return visit can show that only the place is
    // remembered.
    Avatar().transform().SetPositionAndRotation({-6, 0, 9}, EulerToQuat({0, 45, 0}));
    // Has to run while the square is still the active scene, since the index decides which entry
    // receives the avatar's position.
    PlayerPositionPersist::storeInChangeScene(world().Get<SceneManager>().activeSceneIndex());
    Visit("Casa");
    EXPECT_EQ(Avatar().transform().position(), glm::vec3(1, 0, 1)) << "the house never uses a remembered place";

    Visit("Praça");
    EXPECT_EQ(Avatar().transform().position(), glm::vec3(-6, 0, 9));
    EXPECT_TRUE(SameRotation(Avatar().transform().rotation(), created));
    // The x value is -6 + 12.5 = 6.5. It holds only if the cameras are placed after the avatar has
    // moved to its remembered place, not while it is at the initial position.
    EXPECT_EQ(Position("Main Camera"), glm::vec3(-6 + 12.5f, 15.5f, 9)) << "cameras follow the placed avatar";
    EXPECT_EQ(Position("Minimap Camera"), glm::vec3(-6, 100, 9));

    PlayerPositionPersist::resetPosition();
    Visit("Praça");
    EXPECT_EQ(Avatar().transform().position(), glm::vec3(4, 0, 2)) << "a new game forgets the place";
}

// The square asks for its remembered place and so removes the collected coins, by
// number; the house does not ask and keeps them.
TEST_F(PlayerSpawnerTest, CollectedCoinsAreRemovedOnlyWhereThePlaceIsAskedFor) {
    // Numbers are compared, not text: 7 matches "Moeda (007)" despite the zeros, even though that
    // coin is nested under another object. Coin 4 isn't in the set and stays.
    CollectsPersist::getItens = {3, 7};
    Visit("Praça");
    EXPECT_EQ(world().Find("Moeda (3)"), nullptr);
    EXPECT_EQ(world().Find("Moeda (007)"), nullptr);
    EXPECT_NE(world().Find("Moeda (4)"), nullptr);
    Visit("Casa");
    EXPECT_NE(world().Find("Moeda (3)"), nullptr);
}

TEST_F(PlayerSpawnerTest, ARememberedPlaceThatIsNotFiniteOrMissingFromALoadedListIsNotUsed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Entry 0 belongs to the square. One NaN coordinate discards the whole entry, so x and z
    // aren't taken from it either.
    PlayerPositionPersist::changeVectors({{8, nan, 8}});
    Visit("Praça");
    EXPECT_EQ(Avatar().transform().position(), glm::vec3(4, 0, 2));

    // A save from a build with one scene only: the list is padded, the place is kept.
    PlayerPositionPersist::changeVectors({{2, 0, -2}});
    Visit("Praça");
    EXPECT_EQ(Avatar().transform().position(), glm::vec3(2, 0, -2));
    // One adopted entry and two registered scenes: the list grows to two, and the square's own
    // entry is untouched.
    EXPECT_EQ(PlayerPositionPersist::getPositions().size(), 2u);
}

}  // namespace
}  // namespace cid::test
