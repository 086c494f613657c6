// The test pilot playing small scenes: walks round walls into a zone, gives up with
// the object's name and where the avatar stopped, taps by label through the hit test,
// answers a conversation by a response's first words, and names the line of a wait or
// a check that does not hold.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pilot/Pilot.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/input/InputModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// A square of ground closed by walls, with a wall across the middle from the north
// edge nearly to the south one: the bench behind it is reached round its open end.
// The avatar starts at the east side; the joystick and a button sit on the canvas.
constexpr const char* kYard = R"(scene: Quintal
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Avatar
    tag: Player
    position: [0, 0, 10]
    components:
      - type: Rigidbody
      - type: CapsuleCollider
        center: [0, 1, 0]
        radius: 0.5
        height: 2
      - type: Animator
      - type: PlayerControllerScript
  - {instance: Wall, name: Muro Norte, position: [0, 1, 21], scale: [42, 2, 1]}
  - {instance: Wall, name: Muro Sul, position: [0, 1, -21], scale: [42, 2, 1]}
  - {instance: Wall, name: Muro Leste, position: [21, 1, 0], scale: [1, 2, 42]}
  - {instance: Wall, name: Muro Oeste, position: [-21, 1, 0], scale: [1, 2, 42]}
  - {instance: Wall, name: Muro do Meio, position: [-6, 1, 4], scale: [1, 2, 34]}
  - name: Banco
    position: [-12, 0, 10]
    components:
      - type: BoxCollider
        isTrigger: true
        center: [0, 1, 0]
        size: [3, 2, 3]
  - name: Cofre
    position: [12, 0, -12]
  - name: Portinhola
    position: [12, 0, -9.2]
    components:
      - type: BoxCollider
        isTrigger: true
        center: [0, 1, 0]
        size: [3, 2, 3]
  - {instance: Wall, name: Cofre Norte, position: [12, 1, -9], scale: [7, 2, 1]}
  - {instance: Wall, name: Cofre Sul, position: [12, 1, -15], scale: [7, 2, 1]}
  - {instance: Wall, name: Cofre Leste, position: [15, 1, -12], scale: [1, 2, 7]}
  - {instance: Wall, name: Cofre Oeste, position: [9, 1, -12], scale: [1, 2, 7]}
  - name: Canvas
    components:
      - type: Canvas
    children:
      - name: Joystick
        tag: GameController
        components:
          - type: RectTransform
            anchorMin: [0, 0]
            anchorMax: [0, 0]
            pivot: [0, 0]
            anchoredPosition: [100, 100]
            sizeDelta: [200, 200]
          - type: Image
          - type: Joystick
      - name: Botão Azul
        components:
          - type: RectTransform
            sizeDelta: [200, 80]
          - type: Image
          - type: Button
            onClick:
              - {target: Sinal, method: SetActive, argument: true}
        children:
          - name: Rótulo
            components:
              - type: RectTransform
              - type: Text
                text: Começar
                raycastTarget: false
      - name: Capa
        active: false
        components:
          - type: RectTransform
            sizeDelta: [400, 400]
          - type: Image
  - name: Sinal
    active: false
)";

constexpr const char* kDatabase = R"(actors:
  Player:
  Vizinha:
variables:
  Ajudou: false
  Visitas: 0
quests:
  - title: Reciclagem
    entries:
      - { description: Junte a sucata }
conversations:
  - id: 1
    title: Pedido
    nodes:
      - {id: 0, speaker: Vizinha, text: "Olá!", links: [1]}
      - {id: 1, speaker: Vizinha, text: "Você me ajuda?", links: [2, 3, 4]}
      - id: 2
        player: true
        text: Sim, eu ajudo!
        script: Variable["Ajudou"] = true
      - {id: 3, player: true, text: "Sim, mas depois."}
      - {id: 4, player: true, text: "Agora não."}
)";

class PilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.GameTemplates());
        game.Database(kDatabase);
        ASSERT_TRUE(game.Scene(kYard));
    }

    // Plays `steps` until the pilot is done or `seconds` of game time have passed.
    Pilot& Play(const std::string& steps, double seconds = 120) {
        PilotScript script;
        std::vector<ContentProblem> errors;
        EXPECT_TRUE(script.Parse(steps, "quintal.input", ".", errors)) << errors.front().ToString();
        auto pilot = std::make_unique<Pilot>(std::move(script));
        Pilot& p = *pilot;
        game.world().module<InputModule>()->AddSource(std::move(pilot));
        const double end = game.world().time().time + seconds;
        while (!p.finished() && game.world().time().time < end) game.Frames(1);
        return p;
    }

    glm::vec3 AvatarAt() { return game.Find("Avatar")->transform().position(); }

    GameHarness game;
};

TEST_F(PilotTest, WalksRoundTheWallIntoTheZone) {
    const Pilot& pilot = Play("walk Banco\n");
    ASSERT_TRUE(pilot.finished());
    EXPECT_FALSE(pilot.failed()) << pilot.failure();
    const glm::vec3 at = AvatarAt();
    EXPECT_NEAR(at.x, -12, 1.5f) << "inside the bench's zone";
    EXPECT_NEAR(at.z, 10, 1.5f);
}

// A hatch in the shut box's wall: its volume lies on both sides, and the walk ends on
// the side the avatar can reach.
TEST_F(PilotTest, AZoneAcrossAWallIsReachedFromTheOpenSide) {
    const Pilot& pilot = Play("walk Portinhola\n");
    EXPECT_FALSE(pilot.failed()) << pilot.failure();
    EXPECT_GT(AvatarAt().z, -9.2f);
}

TEST_F(PilotTest, AWalkThatCannotGetThereNamesTheObjectAndWhereTheAvatarIs) {
    const Pilot& shut = Play("walk Banco\nwalk Cofre\n");
    ASSERT_TRUE(shut.failed());
    EXPECT_NE(shut.failure().find("quintal.input:2: walk to \"Cofre\": no way found from (-1"), std::string::npos)
        << shut.failure();
}

TEST_F(PilotTest, AWalkOutOfTimeSaysHowFarItGot) {
    const Pilot& slow = Play("walk Banco timeout 0.5\n");
    ASSERT_TRUE(slow.failed());
    EXPECT_NE(slow.failure().find("quintal.input:1: walk to \"Banco\": not there after 0.5 s; the avatar is at ("),
              std::string::npos)
        << slow.failure();
    EXPECT_NE(slow.failure().find("units away"), std::string::npos);
}

TEST_F(PilotTest, TapsAButtonByItsLabelOnceNothingCoversIt) {
    GameObject& cover = game.Find("Canvas")->transform().Find("Capa")->gameObject();
    cover.SetActive(true);
    Pilot& pilot = Play("tap Começar timeout 1\n");
    ASSERT_TRUE(pilot.failed());
    EXPECT_NE(pilot.failure().find("quintal.input:1: tap \"Começar\": a tap on it would reach \"Capa\", which takes no taps, after 1 s"),
              std::string::npos)
        << pilot.failure();

    cover.SetActive(false);
    EXPECT_FALSE(Play("tap Começar timeout 1\n").failed());
    EXPECT_NE(game.Find("Sinal"), nullptr) << "the button's own click ran";
}

TEST_F(PilotTest, ChoosesAResponseByItsFirstWordsAfterTheLinesBeforeIt) {
    ASSERT_TRUE(Dialogue::StartConversation("Pedido"));
    const Pilot& ambiguous = Play("choose Sim\n");
    ASSERT_TRUE(ambiguous.failed());
    EXPECT_NE(ambiguous.failure().find("more than one of the responses offered start so: \"Sim, eu ajudo!\", "
                                       "\"Sim, mas depois.\", \"Agora não.\""),
              std::string::npos)
        << ambiguous.failure();

    const Pilot& pilot = Play("choose \"Sim, eu\"\ncontinue\nexpect variable Ajudou true\n");
    EXPECT_FALSE(pilot.failed()) << pilot.failure();
    EXPECT_FALSE(Dialogue::IsConversationActive());
}

struct Unmet {
    const char* step;
    const char* message;  // how the failure starts
};

class PilotUnmet : public PilotTest, public ::testing::WithParamInterface<Unmet> {};

TEST_P(PilotUnmet, FailsAtItsLineSayingWhatItFound) {
    const Pilot& pilot = Play(std::string("wait 2\n") + GetParam().step + "\n");
    ASSERT_TRUE(pilot.failed());
    EXPECT_EQ(pilot.failure().rfind(std::string("quintal.input:2: ") + GetParam().message, 0), 0u) << pilot.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PilotUnmet,
    ::testing::Values(
        Unmet{"wait quest Reciclagem entry 1 active timeout 1",
              "wait quest \"Reciclagem\" entry 1 active: not so after 1 s (it is unassigned)"},
        Unmet{"wait scene Cidade timeout 1", "wait scene \"Cidade\": not so after 1 s (it is Quintal)"},
        Unmet{"expect variable Ajudou true", "expect variable \"Ajudou\" true: it is false"},
        Unmet{"expect player money 15", "expect player money 15: it is 0"},
        Unmet{"expect player wealth 15", "expect player wealth 15: it is the part has no key \"wealth\""},
        Unmet{"expect save 0 has <money>", "expect save 0 has \"<money>\": not so after 1 s (it is there is no file "},
        Unmet{"play win", "play: the scene \"Quintal\" is no minigame the pilot knows"},
        Unmet{"expect player kept", "expect player kept: no 'keep player' came before"}));

// What a quit and a load must keep, checked as a whole: every key that changed is named.
TEST_F(PilotTest, AKeptPartNamesEveryKeyThatChanged) {
    ASSERT_TRUE(Dialogue::StartConversation("Pedido"));
    const Pilot& pilot = Play("keep variables\nexpect variables kept\nchoose \"Sim, eu\"\ncontinue\nexpect variables kept\n");
    ASSERT_TRUE(pilot.failed());
    EXPECT_EQ(pilot.failure(), "quintal.input:5: expect variables kept: Ajudou true (was false)");

    ASSERT_TRUE(Dialogue::StartConversation("Pedido"));
    const Pilot& some = Play("keep variables Visitas\nchoose \"Sim, eu\"\ncontinue\nexpect variables kept\n");
    EXPECT_FALSE(some.failed()) << "only the kept keys count: " << some.failure();
}

// A browser under load steps a tenth of a second at a time: a frame's stride is then
// longer than the reach of a waypoint, and the walk along the City's street from the
// start to the first video spot used to step over one and back for ever.
TEST(PilotSlowFrames, WalksTheCityStreetInTenthsOfASecond) {
    GameHarness game;
    ASSERT_TRUE(game.GameScenes({"City"}));
    ASSERT_TRUE(game.Enter("City"));
    PilotScript script;
    std::vector<ContentProblem> errors;
    ASSERT_TRUE(script.Parse("walk \"Vídeo Ruas\"\n", "rua.input", ".", errors));
    auto owned = std::make_unique<Pilot>(std::move(script));
    Pilot& pilot = *owned;
    game.world().module<InputModule>()->AddSource(std::move(owned));
    while (!pilot.finished() && game.world().time().time < 120) game.world().Step(0.1f);
    ASSERT_TRUE(pilot.finished());
    EXPECT_FALSE(pilot.failed()) << pilot.failure();
}

}  // namespace
}  // namespace cid::test
