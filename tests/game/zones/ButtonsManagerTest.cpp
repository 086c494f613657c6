// The command-button bar: two slots shared by the zones the avatar stands in.

#include <gtest/gtest.h>

#include "ZoneScene.h"

#include "platform/content/FieldCodecs.h"

namespace cid::test {
namespace {

using ButtonsManagerTest = ZoneScene;

// A button that names itself when it is made, as a localised button might.
class NamesItself : public Behaviour {
public:
    std::string newName;
    void Awake() override { gameObject().SetName(newName); }
    static void DeclareFields(FieldSet<NamesItself>& f) { f.Add("newName", &NamesItself::newName); }
};
CID_REGISTER_COMPONENT(NamesItself);

TEST_F(ButtonsManagerTest, TwoZonesShareTheSlotsAndTheSecondMovesUpWhenTheFirstLeaves) {
    ActionZone& first = AddZone("Banco", 0);
    ActionZone& second = AddZone("Praça", 1.2f);
    AddAvatar();
    Frames(1);

    WalkTo(0.6f);
    ASSERT_TRUE(first.actionButton && second.actionButton);
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_TRUE(slot2->activeSelf());
    EXPECT_EQ(first.actionButton->transform().parent(), &slot1->transform());
    EXPECT_EQ(second.actionButton->transform().parent(), &slot2->transform());
    EXPECT_EQ(first.actionButton->name(), "Action Button") << "the copy suffix is dropped";

    WalkTo(1.6f);  // out of the first zone, still in the second
    EXPECT_FALSE(first.actionButton);
    ASSERT_TRUE(second.actionButton);
    EXPECT_EQ(second.actionButton->transform().parent(), &slot1->transform());
    EXPECT_EQ(second.actionButton->transform().localPosition(), glm::vec3(0, 20, 0));
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());

    // The moved button is given back from the first slot.
    WalkTo(5);
    EXPECT_FALSE(second.actionButton);
    EXPECT_FALSE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());
    EXPECT_EQ(Shown(*slot1), nullptr);
}

TEST_F(ButtonsManagerTest, AThirdZoneGetsNothingUntilTheAvatarComesBackIntoIt) {
    ActionZone& a = AddZone("A", 0);
    ActionZone& b = AddZone("B", 0);
    ActionZone& c = AddZone("C", 0.9f);
    AddAvatar();
    Frames(1);

    WalkTo(0.5f);  // in all three
    EXPECT_TRUE(a.actionButton && b.actionButton);
    EXPECT_FALSE(c.actionButton);

    WalkTo(1.6f);  // out of A and B, still in C: it stays silent
    EXPECT_FALSE(slot1->activeSelf());
    EXPECT_FALSE(c.actionButton);

    WalkTo(5);
    WalkTo(1.6f);
    ASSERT_TRUE(c.actionButton);
    EXPECT_EQ(c.actionButton->transform().parent(), &slot1->transform());
}

TEST_F(ButtonsManagerTest, NamesAreMatchedInAnyCaseAndUnknownOnesTouchNoSlot) {
    struct Case {
        const char* name;
        bool shown;
    };
    // "watch" is a known name whose template this bar lacks.
    for (const Case& c : {Case{"ACTION", true}, Case{"Chat", true}, Case{"shout", false}, Case{"watch", false},
                          Case{"", false}}) {
        Button* button = bar->enableButton(c.name);
        EXPECT_EQ(button != nullptr, c.shown) << c.name;
        EXPECT_EQ(slot1->activeSelf(), c.shown) << c.name;
        EXPECT_FALSE(slot2->activeSelf()) << c.name;
        bar->disableButton(Handle<Button>(button));
        Frames(1);
        EXPECT_FALSE(slot1->activeSelf()) << c.name;
    }
}

// Only the copy suffix is cut: a name without it is kept whole, however long.
TEST_F(ButtonsManagerTest, OnlyTheCopySuffixIsCut) {
    for (const char* name : {"Botão de abrir a porta", "Abrir"}) {
        const std::string text = std::string("template: ") + name +
                                 " Template\ncomponents:\n  - type: Button\n  - type: NamesItself\n    newName: " +
                                 name + "\n";
        const ObjectTemplate* source = library().LoadTemplateFromString(text, "open.yaml");
        ASSERT_NE(source, nullptr) << name;
        bar->openButton = TemplateRef(source);
        Button* shown = bar->enableButton("open");
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->name(), name);
        bar->disableButton(Handle<Button>(shown));
        Frames(1);
    }
}

TEST_F(ButtonsManagerTest, BothSlotsBusyGiveNothingAndShowNothing) {
    ASSERT_NE(bar->enableButton("action"), nullptr);
    ASSERT_NE(bar->enableButton("chat"), nullptr);
    const std::size_t objects = world().objectCount();
    EXPECT_EQ(bar->enableButton("action"), nullptr);
    EXPECT_EQ(world().objectCount(), objects);
}

// Giving a button back twice, or one that is gone, must not free a slot another
// button still uses.
TEST_F(ButtonsManagerTest, AButtonGivenBackTwiceOrOneGoneIsIgnored) {
    const Handle<Button> first(bar->enableButton("action"));
    const Handle<Button> second(bar->enableButton("chat"));
    bar->disableButton(first);
    bar->disableButton(first);  // same frame: still there, marked for removal
    Frames(1);
    bar->disableButton(first);  // gone
    bar->disableButton(Handle<Button>());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform().parent(), &slot1->transform());
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());

    // Slot 2 is free again and takes the next button.
    const Handle<Button> third(bar->enableButton("action"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->transform().parent(), &slot2->transform());
}

TEST_F(ButtonsManagerTest, GivingBackTheSecondButtonLeavesTheFirstInPlace) {
    const Handle<Button> first(bar->enableButton("action"));
    const Handle<Button> second(bar->enableButton("chat"));
    const glm::vec3 firstAt = first->transform().localPosition();
    bar->disableButton(second);
    Frames(1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->transform().parent(), &slot1->transform());
    EXPECT_EQ(first->transform().localPosition(), firstAt);
    EXPECT_TRUE(slot1->activeSelf());
    EXPECT_FALSE(slot2->activeSelf());
}

}  // namespace
}  // namespace cid::test
