// The narrator reads the dialogue service's texts: a conversation's lines in order, each
// speaker in a voice of their own, then the responses; nothing with "Ler para mim"
// off, except what the player asks for; silence when the panel closes; quest entries
// as they appear; a held button's label.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "game/narration/Narration.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The texts hold a time, 02:06, and a fraction, 3/6, because these must be spoken differently from
// how they are written. Node 1 links to two player nodes, which become the responses, and choosing
// node 2 runs the script that activates the quest and its entry.
constexpr std::string_view kDatabase = R"(
actors:
  Player:
    Display Name: Jogador
  Tia Mei:
  Seu Zé:
variables:
  Nome: ""
quests:
  - title: Reciclagem
    entries:
      - { description: Junte 3/6 peças de sucata }
conversations:
  - id: 1
    title: Conversa
    nodes:
      - { id: 0, speaker: Tia Mei, text: "Olá! Faltam 02:06.", links: [1] }
      - { id: 1, speaker: Seu Zé, text: "Quer ajudar?", links: [2, 3] }
      - id: 2
        player: true
        text: Quero!
        script: |
          Quest["Reciclagem"].State = "active"
          Quest["Reciclagem"].Entry[1] = "active"
        links: [4]
      - { id: 3, player: true, text: Agora não. }
      - { id: 4, speaker: Seu Zé, text: Obrigado! }
)";

class NarratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates and database come before the scene, which places the Dialogue Manager as an
        // instance of a template.
        ASSERT_TRUE(game.GameTemplates());
        game.Database(kDatabase);
        ASSERT_TRUE(game.Scene(R"(scene: Rua
objects:
  - instance: Dialogue Manager
  - name: Sino
    components:
      - type: RectTransform
        sizeDelta: [200, 80]
      - type: Canvas
    children:
      - name: Botão
        components:
          - type: RectTransform
            sizeDelta: [200, 80]
          - type: Image
          - type: Button
            onClick:
              - {target: Botão, method: SetActive, argument: false}
        children:
          - name: Rótulo
            components:
              - type: RectTransform
              - type: Text
                text: Tocar o sino
)"));
        game.Frames(2);
        // Each content problem becomes a failure of its own, so a mistake in the YAML isn't
        // mistaken for a silent narrator.
        for (const std::string& p : game.Problems()) ADD_FAILURE() << p;
    }

    // The defaulted comparison lets whole lists of text and voice be checked with one EXPECT_EQ,
    // order included.
    struct Heard {
        std::string text, voice;
        bool operator==(const Heard&) const = default;
    };
    // The headless audio keeps what was spoken from the start of the test and nothing here clears
    // it, so each call returns the whole history with the latest at the back.
    std::vector<Heard> Spoken() const {
        std::vector<Heard> out;
        for (const auto& s : Audio::headless()->spoken()) out.push_back({s.text, s.voice});
        return out;
    }
    // Frames enough for everything queued to be read.
    void Listen() { game.Seconds(4); }

    GameHarness game;
};

TEST_F(NarratorTest, AConversationIsReadInOrderInItsSpeakersVoices) {
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    game.Frames(1);
    Listen();
    // Moves from the first line to the second, whose two responses are then read after it.
    game.Tap("Continue Button");
    Listen();
    game.Tap("Response 1");
    Listen();
    // The chosen response isn't read again on being tapped: "Quero!" appears once, as an offered
    // answer, and the reply follows.
    EXPECT_EQ(Spoken(), (std::vector<Heard>{{"Olá! Faltam 2 minutos e 6 segundos.", "Tia Mei"},
                                            {"Quer ajudar?", "Seu Zé"},
                                            {"Quero!", "Player"},
                                            {"Agora não.", "Player"},
                                            {"Obrigado!", "Seu Zé"}}));
    EXPECT_NE(Narration::VoiceFor("Tia Mei"), Narration::VoiceFor("Seu Zé"));
    // The name isn't in the database; even so it must get the same voice each time it is asked
    // for.
    EXPECT_EQ(Narration::VoiceFor("Alguém"), Narration::VoiceFor("Alguém"));
    // The panel closes: the reading stops, then the quest that the answer gave is read.
    game.Tap("Continue Button");
    game.Frames(2);
    ASSERT_FALSE(Dialogue::IsConversationActive());
    ASSERT_FALSE(Spoken().empty());
    EXPECT_EQ(Spoken().back(), (Heard{"Reciclagem. Junte 3 de 6 peças de sucata", "Narrador"}));
}

// The conversation is stopped one frame after it starts, while its first line is being read. That
// line stays in the record, marked as stopped, and nothing is queued after it.
TEST_F(NarratorTest, ClosingThePanelStopsTheReading) {
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    game.Frames(1);
    Dialogue::StopConversation();
    game.Frames(1);
    ASSERT_EQ(Audio::headless()->spoken().size(), 1u);
    EXPECT_TRUE(Audio::headless()->spoken().front().stopped);
}

TEST_F(NarratorTest, WithReadingOffOnlyWhatIsAskedForIsRead) {
    // Switched off before the conversation starts, so neither the opening line nor the next one is
    // read by itself.
    AccessSettings::SetReadToMe(false);
    ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
    game.Frames(1);
    Listen();
    game.Tap("Continue Button");
    Listen();
    EXPECT_TRUE(Spoken().empty());
    game.Tap("Replay Button");
    Listen();
    // The replay covers what is on the panel now, the second line and its responses. The first
    // line has passed and isn't made up for.
    EXPECT_EQ(Spoken(), (std::vector<Heard>{{"Quer ajudar?", "Seu Zé"},
                                            {"Quero!", "Player"},
                                            {"Agora não.", "Player"}}));
}

TEST_F(NarratorTest, HoldingAButtonReadsItsLabelWithoutPressingIt) {
    // A tap presses it as before.
    GameObject* bell = game.Find("Botão");
    ASSERT_NE(bell, nullptr);
    glm::vec2 centre(0.0f);
    // Touches are given in screen coordinates, so the button's centre is worked out from its
    // layout and written into centre.
    ASSERT_TRUE(game.world().Get<UiModule>().ScreenCenter(*bell->GetComponent<RectTransform>(), centre));
    game.feed().TouchDown(1, centre);
    game.Seconds(1);
    game.feed().TouchUp(1, centre);
    game.Frames(2);
    // The button's own click handler deactivates it, so being still active proves that the hold
    // didn't count as a click. The tap at the end shows that the handler does work.
    EXPECT_TRUE(bell->activeSelf()) << "a long press does not click";
    ASSERT_EQ(Spoken().size(), 1u);
    EXPECT_EQ(Spoken().front().text, "Tocar o sino");
    game.Tap("Botão");
    EXPECT_FALSE(bell->activeSelf());
}

TEST_F(NarratorTest, APanelIsReadAsItShowsWithTheTextsTheGameFilledIn) {
    ASSERT_TRUE(game.Build(R"(scene: Painel
objects:
  - name: Tela
    components: [{type: RectTransform}, {type: Canvas}]
    children:
      - name: Fim
        active: false
        components:
          - {type: RectTransform}
          - {type: SpeakOnShow}
        children:
          - name: Título
            components: [{type: RectTransform}, {type: Text, text: Parabéns!}]
          - name: Mensagem
            components: [{type: RectTransform}, {type: Text}]
)"));
    game.Frames(1);
    // Nothing may be read while the panel is hidden, although its title already has a text.
    ASSERT_TRUE(Spoken().empty());
    Transform* hidden = game.Find("Tela")->transform().Find("Fim");
    ASSERT_NE(hidden, nullptr);
    GameObject* panel = &hidden->gameObject();
    panel->SetActive(true);
    // Filled in after the panel is activated but before a frame runs. The reading has to wait for
    // that frame, or it would miss the message.
    game.Get<Text>("Mensagem")->text = "Você juntou 70/70 remédios.";
    game.Frames(1);
    ASSERT_EQ(Spoken().size(), 1u);
    // The title and the message are joined in the order of the hierarchy into one reading, with
    // 70/70 spoken as "70 de 70".
    EXPECT_EQ(Spoken().back().text, "Parabéns! Você juntou 70 de 70 remédios.");
    game.Frames(5);
    EXPECT_EQ(Spoken().size(), 1u) << "once per showing";
}

}  // namespace
}  // namespace cid::test
