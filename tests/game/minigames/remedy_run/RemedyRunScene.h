/*
 * Builds a small playable run for the tests and gives them ways to act on it and to read it. The
 * constructor loads the quest database, then the scene, runs frames so that the components start,
 * and only then fetches the pointers the tests use. Swipe and Touch work through the touch feed
 * and the physics, so they exercise the same path as real play, while Shown, Active and Heart read
 * back what the canvas displays. All of it acts on the one world the harness owns.
 */
#pragma once
// The remedy run in miniature: the runner on a street, the two track sections, the
// rules with five hearts, the counter, both panels and the countdown on "Main Canvas".
// Pickups and obstacles are put on the runner by Touch.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/minigames/remedy_run/PlayerMedicineRun.h"
#include "game/minigames/remedy_run/RemedyRunManager.h"
#include "game/minigames/remedy_run/scenarioMovement.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {

// Entries are counted from 1: the fifth is the active one a first win completes, and the sixth has
// no state and reads as unassigned until then. Points and money start at 0, so tests can compare
// totals directly.
inline constexpr const char* kRunDatabase = R"(
variables:
  Pontos: 0
  Moedas: 0
quests:
  - title: Salva Vidas
    state: active
    entries:
      - {description: Um, state: success}
      - {description: Dois, state: success}
      - {description: Três, state: success}
      - {description: Quatro, state: success}
      - {description: Cinco, state: active}
      - {description: Seis}
      - {description: Sete}
)";

// {0}: extra objects (YAML lines at the root), {1}: the runner's extra fields.
inline constexpr const char* kRunScene = R"(scene: Corrida
objects:
  - name: Dialogue Manager
    components:
      - type: DialogueManager
  - name: Audio Manager
    components:
      - type: AudioManager
        sounds:
          - {{name: Jump, clip: jump}}
          - {{name: Coin, clip: coin}}
          - {{name: Levelup, clip: levelup}}
          - {{name: Bump, clip: bump}}
          - {{name: Win, clip: win}}
          - {{name: GameOver, clip: game-over}}
  - name: Rules
    components:
      - type: RemedyRunManager
        lifeHearth: [Main Canvas/H1, Main Canvas/H2, Main Canvas/H3, Main Canvas/H4, Main Canvas/H5]
        remedyText: Main Canvas/Count
        gameOverPanel: Main Canvas/Lost
        winnerPanel: Main Canvas/Won
        exitButtons: [Main Canvas/Exit]
  - name: Ground
    position: [0, -0.5, 0]
    components:
      - type: BoxCollider
        size: [40, 1, 40]
  - name: Runner
    tag: Player
    components:
      - type: CharacterController
        center: [0, 1, 0]
      - type: Animator
        controller:
          parameters:
            - {{name: Speed_f, type: Float}}
            - {{name: Run_b, type: Bool}}
            - {{name: Jump_b, type: Bool}}
            - {{name: Death_b, type: Bool}}
            - {{name: DeathType_int, type: Int}}
      - type: PlayerMedicineRun
{1}
  - name: Enviroment
    components:
      - type: scenarioMovement
  - name: Enviroment 2
    components:
      - type: scenarioMovement
  - name: Main Canvas
    components:
      - type: RectTransform
      - type: Canvas
      - type: UIManager
        countdown: Main Canvas/Countdown
    children:
      - {{name: H1, components: [{{type: RectTransform}}, {{type: Image}}]}}
      - {{name: H2, components: [{{type: RectTransform}}, {{type: Image}}]}}
      - {{name: H3, components: [{{type: RectTransform}}, {{type: Image}}]}}
      - {{name: H4, components: [{{type: RectTransform}}, {{type: Image}}]}}
      - {{name: H5, components: [{{type: RectTransform}}, {{type: Image}}],
         children: [{{name: Forma, components: [{{type: RectTransform}}, {{type: Text, text: "♥"}}]}}]}}
      - {{name: Count, components: [{{type: RectTransform}}, {{type: Text, text: "0/70"}}]}}
      - {{name: Lost, components: [{{type: RectTransform}}]}}
      - {{name: Won, components: [{{type: RectTransform}}]}}
      - {{name: Exit, components: [{{type: RectTransform}}, {{type: ChangeSceneScript, name: Hospital}}]}}
      - name: Countdown
        active: false
        components:
          - type: RectTransform
          - type: Text
          - type: CountdownScript
            countdownText: Main Canvas/Countdown
{0}
)";

// The public pointers refer to components in the scene and do not own them. Once a test destroys
// "Rules", `rules` must not be used any more.
class RunGame : public GameHarness {
public:
    // `extra` needs the two-space indentation of the root list, and `runnerFields` that of the
    // fields under the runner's last component. Both are pasted in as text, so a wrong indentation
    // changes the structure of the YAML.
    explicit RunGame(const std::string& extra = "", const std::string& runnerFields = "") {
        Database(kRunDatabase);
        // fmt::runtime leaves the check of the format string to run time. The doubled braces come
        // out as single ones, and only {0} and {1} are filled in.
        EXPECT_TRUE(Scene(fmt::format(fmt::runtime(kRunScene), extra, runnerFields)));
        Frames();
        runner = Get<PlayerMedicineRun>("Runner");
        rules = Get<RemedyRunManager>("Rules");
        track = Get<scenarioMovement>("Enviroment");
        track2 = Get<scenarioMovement>("Enviroment 2");
    }

    // Puts a trigger tagged `tag` on the runner for one physics step, the way a pickup
    // (a child collider of the pickup object) or an obstacle reaches it.
    GameObject& Touch(const std::string& tag) {
        // The running number makes the name unique, so the Find below returns this pickup and not
        // an earlier one still in the world.
        const std::string name = fmt::format("Pickup {}", ++touches_);
        // The trigger is placed at the runner's current x, so it also meets a runner that has
        // changed lanes. Its height of 1 is that of the character controller's centre while the
        // runner is on the ground.
        EXPECT_TRUE(Build(fmt::format(R"(scene: {0}
objects:
  - name: {0}
    position: [{1}, 1, 0]
    children:
      - name: Collider
        tag: {2}
        components:
          - type: BoxCollider
            isTrigger: true
)",
                                      name, world().Find("Runner")->transform().position().x, tag)));
        GameObject* pickup = world().Find(name);
        PhysicsSteps(1);
        // Returns the parent, not the tagged collider, so tests can check whether the whole pickup
        // was hidden.
        return *pickup;
    }
    // A one-frame swipe of (dx, dy) pixels.
    void Swipe(float dx, float dy) {
        // Down, move and up are fed in separate frames, so the input sees a full gesture. The
        // finger's number and starting point are arbitrary; only the offset matters.
        feed().TouchDown(7, {600, 300});
        Frames();
        feed().TouchMove(7, glm::vec2(600, 300) + glm::vec2(dx, dy));
        Frames();
        feed().TouchUp(7, glm::vec2(600, 300) + glm::vec2(dx, dy));
        Frames();
    }
    float x() { return world().Find("Runner")->transform().position().x; }
    std::string Shown(const char* object) { return Get<Text>(object)->text; }
    bool Active(const char* path) {
        GameObject* canvas = world().Find("Main Canvas");
        // A path that matches nothing gives null and counts as not active. Only the object's own
        // flag is read, not those of its parents.
        Transform* t = canvas->transform().Find(path);
        return t && t->gameObject().activeSelf();
    }
    // Hearts are numbered from 1 to 5, as in the scene's names H1 to H5.
    Color Heart(int i) { return Get<Image>(fmt::format("H{}", i))->color; }

    PlayerMedicineRun* runner = nullptr;
    RemedyRunManager* rules = nullptr;
    scenarioMovement* track = nullptr;
    scenarioMovement* track2 = nullptr;

private:
    int touches_ = 0;
};

}  // namespace cid::test
