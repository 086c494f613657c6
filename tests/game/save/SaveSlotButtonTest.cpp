// The pause's "Salvar jogo": a game saved in slot 2 from the city is told and loaded
// back by the title's "Jogo 2", as it was when saved, whatever the autosave holds by then.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/save/SaveSlotButton.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Plays one game up to a save and then a second start, driving the real content through the
// harness. Story progress comes from dialogue entry states, the menus are worked by tapping
// objects by name, and the results are read from the scene, from static state and from the files
// on disk. StaticState::ResetAll divides the two halves, so the second half tests what the file
// holds instead of values left in memory. Each tap needs the screen that the previous one opened.
TEST(SaveSlotButton, AGameSavedFromThePauseLoadsBackFromTheTitle) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
    ASSERT_TRUE(game.Enter("Title"));
    game.Frames(2);
    EXPECT_FALSE(game.Get<Button>("Jogo 2")->interactable) << "nothing saved yet";

    PlayerManagerScript::changeName("Ana");
    ASSERT_TRUE(game.Enter("City"));
    game.Frames(2);
    Dialogue::SetEntryState("Boas vindas ", 1, "success");
    Dialogue::SetEntryState("Boas vindas ", 2, "active");
    game.Frames(10);

    game.Tap("Botão Pausa");
    EXPECT_EQ(game.world().time().timeScale, 0) << "the pause stops the game";
    game.Tap("Salvar Jogo");
    ASSERT_NE(game.Find("Salvar"), nullptr);
    EXPECT_EQ(game.world().time().timeScale, 0) << "and so does choosing a slot";
    EXPECT_EQ(game.Find("Jogo 2")->transform().Find("Resumo")->gameObject().GetComponent<Text>()->text,
              "Nenhum jogo salvo");
    game.Tap("Jogo 2");
    EXPECT_EQ(game.Find("Jogo 2")->transform().Find("Resumo")->gameObject().GetComponent<Text>()->text,
              SaveSlotButton::kSaved);
    // Wait for pending writes first, or the file checks could run before the save has reached the
    // disk.
    ASSERT_TRUE(XMLOp::WaitForWrites());
    ASSERT_TRUE(std::filesystem::exists(XMLOp::DataPath(SaveDataFile::FileName(2))));
    // Slot 1 must have no file, which shows that the tap wrote to the slot it named and not to its
    // neighbour.
    EXPECT_FALSE(std::filesystem::exists(XMLOp::DataPath(SaveDataFile::FileName(1))));
    game.Tap("Voltar");
    game.Tap("Continuar");
    EXPECT_EQ(game.world().time().timeScale, 1);

    // The story goes on and the autosave follows it; slot 2 keeps the moment it was saved.
    Dialogue::SetEntryState("Boas vindas ", 2, "success");
    // Entry 3 becomes active only after the slot was saved, so it tells the two files apart at the
    // end: slot 2 must bring back entry 2 as active and entry 3 as not active.
    Dialogue::SetEntryState("Boas vindas ", 3, "active");
    game.Frames(10);
    ASSERT_TRUE(XMLOp::WaitForWrites());

    StaticState::ResetAll();
    ASSERT_TRUE(game.Enter("Title"));
    game.Frames(2);
    ASSERT_TRUE(game.Get<Button>("Jogo 2")->interactable);
    game.Tap("Jogo 2");
    game.Frames(SceneManager::kBackgroundLoadFrames + 3);
    EXPECT_EQ(game.world().Get<SceneManager>().activeSceneName(), "City");
    EXPECT_EQ(PlayerManagerScript::GetName(), "Ana");
    EXPECT_EQ(Dialogue::GetEntryState("Boas vindas ", 2), QuestState::Active);
    EXPECT_NE(Dialogue::GetEntryState("Boas vindas ", 3), QuestState::Active);
}

}  // namespace
}  // namespace cid::test
