// Conditional spawns under side-quest givers: shown while the start condition held at
// creation, hidden and handed back once the stop condition holds.

#include <gtest/gtest.h>

#include "QuestManagerScene.h"
#include "game/quests/SpawnOnCondition.h"

namespace cid::test {
namespace {

// The spawner sits on a child and the tag on its parent, the object that is handed back. Both
// expressions are pasted unquoted up to the end of a line, so each must be a one-line plain YAML
// scalar.
std::string Giver(const char* start, const char* stop) {
    return std::string(R"(
  - name: Mecanico
    tag: SecundaryObjective
    children:
      - name: Oferta
        components:
          - type: SpawnOnCondition
            spawnobject: Mecanico/Oferta/Balao
            conditionStart:
              luaExpression: )") + start + R"(
            conditionStop:
              luaExpression: )" + stop + R"(
        children:
          - name: Balao
)";
}

struct Case {
    const char* start;
    const char* stop;
    bool shown;
    const char* giverTag;
};

// A stop condition that already holds refreshes the minimap while the scene is being
// created, before the minimap's own first frame.
TEST(SpawnOnCondition, WhatItShowsAndHowItLeavesTheGiver) {
    // The second row shows that a start condition that fails hands the giver back even though the
    // stop condition does not hold. The third shows that stop wins when both hold.
    const Case cases[] = {
        {"true", "false", true, "SecundaryObjective"},
        {"false", "false", false, "NPC"},
        {"true", "true", false, "NPC"},
    };
    for (const Case& c : cases) {
        QuestManagerScene s;
        s.Start(Giver(c.start, c.stop));
        // Two of the three cases leave the balloon inactive, so the lookup has to find hidden
        // objects too.
        GameObject* balloon = s.Any("Balao");
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->activeSelf(), c.shown) << c.start << " / " << c.stop;
        EXPECT_EQ(s.Any("Mecanico")->tag(), c.giverTag) << c.start << " / " << c.stop;
    }
}

TEST(SpawnOnCondition, AQuestThatEndsLaterHandsTheGiverBackOnRequest) {
    QuestManagerScene s;
    s.Start(Giver("true", R"(Quest["Reciclagem"].State == "success")"));
    auto* map = s.world().Find("Minimap")->GetComponent<MinimapIconScript>();
    ASSERT_EQ(map->secundaries.size(), 1u);
    Dialogue::SetQuestState("Reciclagem", QuestState::Success);
    // The test asks for the check explicitly after the quest state changes; the hiding, the new
    // tag and the minimap entry's removal are all expected from this one call.
    s.Any("Oferta")->GetComponent<SpawnOnCondition>()->CheckAndUpdate();
    EXPECT_FALSE(s.Any("Balao")->activeSelf());
    EXPECT_EQ(s.Any("Mecanico")->tag(), "NPC");
    EXPECT_TRUE(map->secundaries.empty());
}

TEST(SpawnOnCondition, ARootObjectHandsNothingBack) {
    QuestManagerScene s;
    s.Start(R"(
  - name: Sozinho
    components:
      - type: SpawnOnCondition
        spawnobject: Coisa
        conditionStart: {luaExpression: "false"}
        conditionStop: {luaExpression: "true"}
  - name: Coisa
)");
    EXPECT_FALSE(s.Any("Coisa")->activeSelf());
    // With no parent there is no giver to retag, and `minimap` stays null even after a repeated
    // check.
    s.Any("Sozinho")->GetComponent<SpawnOnCondition>()->CheckAndUpdate();
    EXPECT_EQ(s.Any("Sozinho")->GetComponent<SpawnOnCondition>()->minimap, nullptr);
}

}  // namespace
}  // namespace cid::test
