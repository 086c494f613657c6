/*
 * Provokes a save refused for its size and checks that the notice shows its message one frame
 * later, still shows it after five seconds and has cleared it after two more.
 */
#include "game/save/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "game/savefile/SaveDataFile.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"
#include "platform/xml/XmlDocument.h"
#include "support/GameHarness.h"

namespace cid {
namespace {

TEST(SaveFailureNotice, TellsThePlayerOfARefusedSaveForAFewSeconds) {
    test::GameHarness game;
    ASSERT_TRUE(game.Scene(R"(scene: Aviso
objects:
  - name: Tela
    components:
      - type: RectTransform
      - type: Canvas
      - type: SaveFailureNotice
        message: Tela/Mensagem
    children:
      - name: Mensagem
        components:
          - type: RectTransform
          - type: Text
)"));
    (void)XMLOp::TakeWriteFailure();
    Text* text = game.Get<Text>("Mensagem");
    ASSERT_TRUE(text);
    game.Frames(2);
    EXPECT_EQ(text->text, "");

    SaveDataFile tooLarge;
    // The text alone takes up the whole limit, so the XML tags around it push the document over.
    // The record is refused at writing, which is the failure the notice has to pick up.
    tooLarge.DialogueManagerData = std::string(XmlDocument::kMaxBytes, 'x');
    XMLOp::Serialize(tooLarge, SaveDataFile::FileName(0));
    EXPECT_FALSE(XMLOp::WaitForWrites());
    game.Frames(1);
    EXPECT_EQ(text->text, SaveFailureNotice::kMessage);
    game.Seconds(5);
    EXPECT_EQ(text->text, SaveFailureNotice::kMessage);
    game.Seconds(2);
    EXPECT_EQ(text->text, "") << "the message goes away";
}

}  // namespace
}  // namespace cid
