// The three letter sizes keep the interface of a walkable scene on screen at the three
// screen shapes the game meets (a wide phone, a 16:9 screen, a 4:3 tablet): the status
// display, the controls on either side, the quest tracker, the dialogue panel with its
// responses, and the settings with the reading-and-playing panel open.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/access/AccessSettings.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Fills the panels with long texts. Two active quests go to the tracker, and node 0 links to three
// player nodes, so the dialogue panel has a full line and three responses to fit in at once.
constexpr std::string_view kDatabase = R"(
actors:
  Player:
    Display Name: Jogador
  Tia Mei:
variables:
  Nome: ""
quests:
  - title: "Boas vindas "
    state: active
    entries:
      - { description: "Fale com a tia Mei, que espera você na frente da casa dela", state: active }
  - title: Reciclagem
    state: active
    entries:
      - { description: "Junte 3/15 peças de sucata pela cidade e leve para o Seu Zé", state: active }
conversations:
  - id: 1
    title: Conversa
    nodes:
      - { id: 0, speaker: Tia Mei, text: "Que bom que você chegou! Pode me ajudar a arrumar a casa antes do almoço?", links: [1, 2, 3] }
      - { id: 1, player: true, text: "Claro, tia! Vamos arrumar tudo." }
      - { id: 2, player: true, text: "Agora não, quero passear primeiro." }
      - { id: 3, player: true, text: "O que eu preciso fazer?" }
)";

// Everything is placed in one scene with the settings and their inner panel already open, so a
// single layout can be measured for all of it.
constexpr std::string_view kScene = R"(scene: Rua
objects:
  - instance: Dialogue Manager
  - instance: Main Canvas
    children:
      - instance: Minimap View
      - instance: Joystick
      - instance: Run Button
      - instance: Command Buttons
      # As large as the town's scenes make theirs: taller than a wide phone at large letters.
      - instance: Settings Window
        active: true
        set: {RectTransform: {sizeDelta: [720, 600]}}
        children:
          - {path: Access Settings, active: true}
)";

struct Shape {
    int width, height;
};

// Every graphic drawn on a screen overlay that pokes out of the screen.
std::vector<std::string> OffScreen(World& world, const Screen& screen) {
    std::vector<std::string> out;
    std::vector<Graphic*> graphics;
    world.FindObjectsOfType(graphics);
    for (const Graphic* g : graphics) {
        const RectTransform* r = g->gameObject().GetComponent<RectTransform>();
        // Graphics that are not being drawn, or whose canvas is not a screen overlay, have no
        // place on the screen to check. The canvas is tested for null before it is asked for its
        // kind.
        if (!r || !g->isActiveAndEnabled() || !r->canvas() || !r->canvas()->isScreenOverlay()) continue;
        const UiRect rect = r->canvasRect();
        // Allows for rounding when the layout is scaled: on a screen 1280 wide a right edge at
        // 1280.4 passes, and one at 1280.6 is reported.
        constexpr float kSlack = 0.5f;
        if (rect.min.x < -kSlack || rect.min.y < -kSlack || rect.max.x > static_cast<float>(screen.width) + kSlack ||
            rect.max.y > static_cast<float>(screen.height) + kSlack)
            out.push_back(fmt::format("{} ({:.0f}, {:.0f})-({:.0f}, {:.0f})", g->gameObject().name(), rect.min.x,
                                      rect.min.y, rect.max.x, rect.max.y));
    }
    return out;
}

TEST(TextSize, EveryLetterSizeKeepsTheInterfaceOnScreenAtEveryScreenShape) {
    // Two sides, three letter sizes and three shapes make 18 layouts.
    const Shape shapes[] = {{2340, 1080}, {1280, 720}, {1024, 768}};
    for (const bool right : {false, true})
        for (int size = 0; size < AccessSettings::kTextSizes; ++size)
            for (const Shape& shape : shapes) {
                // Each combination gets a game of its own, so no scene, conversation or layout
                // carries over from the one before.
                GameHarness game;
                ASSERT_TRUE(game.GameTemplates());
                game.Database(kDatabase);
                // The size, the side and the screen are set before the scene loads, so its objects
                // meet them from their first frame.
                AccessSettings::SetTextSize(size);
                AccessSettings::SetJoystickOnRight(right);
                UiModule& ui = game.world().Get<UiModule>();
                const Screen screen{shape.width, shape.height, 96};
                ui.SetScreen(screen);
                ASSERT_TRUE(game.Scene(kScene));
                game.Frames(2);
                // The scene runs two frames before the conversation starts, and two more follow so
                // that the panel and its responses are up when the layout is measured.
                ASSERT_TRUE(Dialogue::StartConversation("Conversa"));
                game.Frames(2);
                // Lays the interface out once more, so the rectangles read below match the state
                // after the last frame.
                ui.Layout(game.world());
                // Gathers every offender into one message, so a failure names them all together
                // with the size, the shape and the side.
                std::string out;
                for (const std::string& o : OffScreen(game.world(), screen)) out += "\n  " + o;
                EXPECT_TRUE(out.empty()) << fmt::format("letters {} on {}x{}{}:", size, shape.width, shape.height,
                                                        right ? ", controls on the right" : "")
                                         << out;
                // Guards against an empty success: if the larger sizes had no effect, the
                // interface would fit just as it does at normal letters.
                if (size > 0) {
                    EXPECT_GT(ui.interfaceScale(), 1.0f);
                }
            }
}

}  // namespace
}  // namespace cid::test
