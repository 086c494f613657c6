// The used-spot memories: what a recording keeps, what an entry switches, and a scene
// change inside the tenth of a second after a use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/zones/ActionZone.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Checks how the spots under a group object are remembered across scene changes, using two small
// scenes that differ in the persist component they carry. Using a spot destroys it and raises
// ActionZone::ActionEvent, after which the names of the spots still active go into a list in
// SaveData. Entering the scene again applies that list to the group's descendants. The tests
// differ mainly in timing: a normal wait, the first frame of an entry, a scene change at once and
// a delayed removal.
constexpr const char* kCity = R"(scene: Cidade
objects:
  - name: Spots
    components:
      - type: CityTriggersPersist
    children:
      - name: Papel
      - name: Lixo
      - name: Praça
        children:
          - name: Banco
      - name: Escondido
        active: false
  - name: Fora
)";

constexpr const char* kHouse = R"(scene: Casa
objects:
  - name: Spots
    components:
      - type: AuntTriggersPersist
    children:
      - name: Cama
      - name: Computador
)";

class TriggersPersistTest : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(AddScene(kCity));
        ASSERT_TRUE(AddScene(kHouse));
    }

    void Visit(const char* scene) {
        ASSERT_TRUE(Enter(scene));
        // Waits well past the tenth of a second that passes before a record applies, so a test
        // sees the settled state.
        Seconds(0.3);
    }

    // What a zone does when it is used and removes itself.
    void Use(const char* spot) {
        world().Destroy(*world().Find(spot));
        ActionZone::ActionEvent.Raise();
    }

    bool On(const char* name) {
        GameObject* o = world().Find(name);
        return o != nullptr;
    }
};

using Names = std::vector<std::string>;

TEST_F(TriggersPersistTest, AUseRecordsTheSpotsStillActiveAndLaterEntriesFollowIt) {
    Visit("Cidade");
    EXPECT_FALSE(SaveData::cityTriggers.has_value()) << "nothing recorded before a use";
    EXPECT_TRUE(On("Papel"));
    Use("Papel");
    Seconds(0.3);
    // Banco is listed by its own name after its parent Praça, so nested spots count too. Escondido
    // is missing because it is inactive, and Fora because it lies outside the group.
    EXPECT_EQ(SaveData::cityTriggers, (Names{"Lixo", "Praça", "Banco"}));
    EXPECT_FALSE(SaveData::auntTriggers.has_value()) << "each scene keeps its own list";

    Visit("Casa");
    Use("Cama");
    Seconds(0.3);
    EXPECT_EQ(SaveData::auntTriggers, (Names{"Computador"}));

    SaveData::cityTriggers->push_back("Escondido");
    Visit("Cidade");
    EXPECT_FALSE(On("Papel")) << "a used spot stays gone";
    EXPECT_TRUE(On("Lixo"));
    EXPECT_TRUE(On("Banco"));
    EXPECT_TRUE(On("Escondido")) << "a listed spot comes on even if it starts off";
    EXPECT_TRUE(On("Fora")) << "objects outside the group are not touched";
    Visit("Casa");
    EXPECT_FALSE(On("Cama"));
    EXPECT_TRUE(On("Computador"));
}

TEST_F(TriggersPersistTest, AnUnlistedSpotIsOffFromTheFirstFrameOfAnEntry) {
    SaveData::cityTriggers = Names{"Lixo", "Praça", "Banco"};
    ASSERT_TRUE(Enter("Cidade"));
    Frames(1);
    EXPECT_FALSE(On("Papel")) << "it cannot be used in the tenth of a second before the record applies";
    EXPECT_TRUE(On("Lixo"));
}

TEST_F(TriggersPersistTest, AUseThatChangesSceneAtOnceIsStillRecorded) {
    Visit("Cidade");
    Use("Lixo");
    // The scene is left before the tenth of a second is over, so the delayed recording has no time
    // to run in the city. The use must be recorded as the scene goes, or Lixo would be back on the
    // next visit.
    world().Get<SceneManager>().LoadScene("Casa");
    Frames(1);
    ASSERT_EQ(world().Get<SceneManager>().activeSceneName(), "Casa");
    EXPECT_EQ(SaveData::cityTriggers, (Names{"Papel", "Praça", "Banco"}));
    Visit("Cidade");
    EXPECT_FALSE(On("Lixo"));
    EXPECT_TRUE(On("Papel"));
}

TEST_F(TriggersPersistTest, AZoneThatRemovesItselfLaterIsLeftOutOnceGone) {
    Visit("Cidade");
    // Banco still exists when the event is raised and goes 0.1 seconds later. A list taken at the
    // moment of the event would wrongly keep it.
    world().Destroy(*world().Find("Banco"), 0.1f);
    ActionZone::ActionEvent.Raise();
    Seconds(0.3);
    EXPECT_EQ(SaveData::cityTriggers, (Names{"Papel", "Lixo", "Praça"}));
}

}  // namespace
}  // namespace cid::test
