// The game's own title and city: the title knows the five minigames, a quest change in
// the city saves, and the next run's title tells what slot 0 holds and loads it back
// into the city, the avatar where it stood and the skin it wore; a new game over it
// asks first.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game/player/PlayerManagerScript.h"
#include "game/savefile/SaveDataFile.h"
#include "game/scenes/MinigamesManager.h"
#include "game/skins/ChangeSkinScript.h"
#include "platform/core/StaticState.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Runs the real title and city scenes to check the automatic save in slot 0 from both ends. One
// test changes player, skin, position and quest state, lets the city save, resets static state and
// compares what "Continuar" brings back. The other leaves such a save on disk and follows both
// answers to the question that "Novo jogo" raises. In both, the writes must be waited for before
// the reset, because the title that follows reads the slot.
const std::filesystem::path kContent = CID_CONTENT_DIR;

TEST(TitleLoad, TheCitysAutosaveIsToldOnTheTitleAndLoadsBackIntoTheCity) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(kContent));
    ASSERT_TRUE(game.Enter("Title"));
    game.Frames(2);
    EXPECT_FALSE(game.Get<Button>("Continuar")->interactable);
    EXPECT_EQ(MinigamesManager::size, 5) << "the five minigames are known from the first screen on";

    PlayerManagerScript::changeName("Bia");
    PlayerManagerScript::isMale = false;
    ChangeSkinScript::selectedSkin = 3;
    // Skins 0 and 3 are both unlocked, so finding child 3 shown and child 0 hidden after the load
    // proves that the selected skin came back, not merely an unlocked one.
    ChangeSkinScript::unlockedSkins = std::vector<bool>{true, false, false, true, false, false, false};
    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    GameObject* avatar = game.world().FindWithTag("Player");
    ASSERT_NE(avatar, nullptr);
    // The avatar is moved away from where the city put it. Without the offset, the position check
    // after loading would also pass if the scene had simply placed it at its usual spot.
    const glm::vec3 stood = avatar->transform().position() + glm::vec3(3, 0, 2);
    avatar->transform().SetPosition(stood);
    Dialogue::SetEntryState("Boas vindas ", 1, "success");
    Dialogue::SetEntryState("Boas vindas ", 2, "active");
    game.Frames(10);
    ASSERT_TRUE(XMLOp::WaitForWrites());
    ASSERT_TRUE(std::filesystem::exists(XMLOp::DataPath(SaveDataFile::FileName(0))));

    StaticState::ResetAll();
    ASSERT_TRUE(game.Enter("Title"));
    game.Frames(2);
    ASSERT_TRUE(game.Get<Button>("Continuar")->interactable);
    const std::string summary = game.Find("Continuar")->transform().GetChild(1)->gameObject().GetComponent<Text>()->text;
    // Place and level are compared literally, but date and time only by their digits, since they
    // depend on the clock when the test runs.
    EXPECT_TRUE(std::regex_match(summary, std::regex("Cidade, nível 1, \\d\\d/\\d\\d às \\d\\d:\\d\\d"))) << summary;
    game.Tap("Continuar");
    game.Frames(SceneManager::kBackgroundLoadFrames + 3);
    EXPECT_EQ(game.world().Get<SceneManager>().activeSceneName(), "City");
    EXPECT_EQ(PlayerManagerScript::GetName(), "Bia");
    EXPECT_EQ(Dialogue::GetEntryState("Boas vindas ", 2), QuestState::Active);
    avatar = game.world().FindWithTag("Player");
    ASSERT_NE(avatar, nullptr);
    // This compares the floats exactly, so the position must survive being written as text and
    // read back without any rounding.
    EXPECT_EQ(avatar->transform().position(), stood);
    EXPECT_TRUE(avatar->transform().GetChild(3)->gameObject().activeSelf()) << "skin 3 is worn";
    EXPECT_FALSE(avatar->transform().GetChild(0)->gameObject().activeSelf());
}

// With a game saved along the way, "Novo jogo" asks first: "Não" keeps it, "Sim,
// começar" starts clean.
TEST(TitleLoad, ANewGameOverASavedOneAsksFirst) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(kContent));
    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    Dialogue::SetEntryState("Boas vindas ", 1, "success");
    Dialogue::SetEntryState("Boas vindas ", 2, "active");
    game.Frames(10);
    ASSERT_TRUE(XMLOp::WaitForWrites());
    ASSERT_TRUE(std::filesystem::exists(XMLOp::DataPath(SaveDataFile::FileName(0))));

    StaticState::ResetAll();
    // The 12 is a marker set after the reset, which would have cleared it. It must still be 12
    // after "Não" and must be 0 once "Sim" has started the new game.
    PlayerManagerScript::ChangeMoneyStatic(12);
    ASSERT_TRUE(game.Enter("Title"));
    game.Frames(2);
    game.Tap("Novo jogo");
    ASSERT_NE(game.world().Find("Novo Jogo Mesmo"), nullptr);
    game.Tap("Não");
    EXPECT_EQ(game.world().Find("Novo Jogo Mesmo"), nullptr);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 12) << "nothing was reset";
    game.Tap("Novo jogo");
    game.Tap("Sim");
    game.Frames(2);
    EXPECT_EQ(game.world().Get<SceneManager>().activeSceneName(), "CharacterCreation");
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 0);
    EXPECT_TRUE(game.Problems().empty());
}

}  // namespace
}  // namespace cid::test
