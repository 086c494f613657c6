/*
 * Gives the report maze tests a small playable maze and short helpers for driving and reading it.
 * Start loads the scene with a step budget and a speed, the direction helpers swipe and wait for
 * the walk to finish, and the accessors read avatar, manager, compass, step text and position from
 * the live scene. The replay state has to be chosen before Start, because the manager derives its
 * step budget from it while starting.
 */
#pragma once
// A report maze in miniature: four points in a T (P0 at the origin, P1 and P2 along +x,
// P3 off P1 towards +z), the avatar standing on P0, objective 1 over P3 and the final
// objective 2 over P2, the step text, both panels, the compass and the four arrows.
//
//        P3
//        |
//   P0 - P1 - P2

#include <string>

#include <fmt/format.h>

#include "game/minigames/MinigameScene.h"
#include "game/minigames/maze/Compass.h"
#include "game/minigames/maze/MazeReportManager.h"
#include "game/minigames/maze/MazeReportPlayer.h"
#include "platform/ui/Text.h"

namespace cid::test {

// The avatar refers to this light by the name Luz in pointLightTemplate, so a change of name has
// to be made in both places.
inline constexpr const char* kPointLight = R"(template: Luz
components:
  - type: Light
    lightType: Point
)";

// {0}: the step budget; {1}: the avatar's speed.
inline constexpr const char* kReportMaze = R"(scene: Labirinto
objects:
  - name: Dialogue Manager
    components: [{{type: DialogueManager}}]
  - name: Audio Manager
    components: [{{type: AudioManager}}]
  - name: Gerente
    tag: GameManager
    components:
      - type: MazeReportManager
        stepCount: {0}
        stepsText: Canvas/Passos
        gameOverPanel: Canvas/Derrota
        victoryPanel: Canvas/Vitoria
        frontArrow: Setas/Frente
        backArrow: Setas/Tras
        leftArrow: Setas/Esquerda
        rightArrow: Setas/Direita
  - name: Canvas
    components: [{{type: Canvas}}, {{type: RectTransform}}]
    children:
      - name: Passos
        components: [{{type: Text}}]
      - name: Derrota
        active: false
      - name: Vitoria
        active: false
      - name: Compass Icon
        components:
          - type: RectTransform
          - type: Compass
            objectiveImage: Canvas/Icone
            objectiveDescription: Canvas/Descricao
      - name: Icone
        components: [{{type: Image}}]
      - name: Descricao
        components: [{{type: Text}}]
  - name: Setas
    children:
      - name: Frente
        position: [0, 0, 1.5]
        components: [{{type: ArrowPositionAnimation}}]
      - name: Tras
        position: [0, 0, -1.5]
        components: [{{type: ArrowPositionAnimation}}]
      - name: Esquerda
        position: [-1.5, 0, 0]
        components: [{{type: ArrowPositionAnimation}}]
      - name: Direita
        position: [1.5, 0, 0]
        components: [{{type: ArrowPositionAnimation}}]
  - name: Avatar
    tag: Player
    components:
      - type: Rigidbody
        isKinematic: true
      - type: SphereCollider
        radius: 0.3
      - type: Animator
      - type: MazeReportPlayer
        pointLightTemplate: Luz
        speed: {1}
  - name: P0
    tag: MazePosition
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}}
      - {{type: MazePosition, turnRight: true}}
  - name: P1
    tag: MazePosition
    position: [4, 0, 0]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}}
      - {{type: MazePosition, turnLeft: true, turnRight: true, turnForward: true}}
  - name: P2
    tag: MazePosition
    position: [8, 0, 0]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}}
      - {{type: MazePosition, turnLeft: true}}
  - name: P3
    tag: MazePosition
    position: [4, 0, 4]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 1, 1]}}
      - {{type: MazePosition, turnBack: true}}
  - name: Buraco
    tag: MazeObjective
    position: [4, 1, 4]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 3, 1]}}
      - type: MazeObjectives
        order: 1
        description: Um buraco na rua
        icon: buraco
  - name: Lixo
    tag: MazeObjective
    position: [8, 1, 0]
    components:
      - {{type: BoxCollider, isTrigger: true, size: [1, 3, 1]}}
      - type: MazeObjectives
        order: 2
        description: Lixo na calçada
        icon: lixo
        finalObjective: true
)";

// Tests derive from this class to reach its protected helpers; parameterised tests add their
// parameter interface beside it.
class ReportMazeScene : public MinigameScene {
protected:
    // A first play gets the budget as given, while a replay cuts it, for example from 100 to 70.
    // The speed must let the avatar cross a corridor of 4 units within the second that Walk
    // allows; the default of 10 does so with room to spare.
    void Start(int steps = 100, float speed = 10) {
        // Registered before the scene is loaded, so that the template is there when the avatar
        // first asks for its light.
        Template(kPointLight);
        Load(fmt::format(kReportMaze, steps, speed));
        // After these frames the avatar has entered P0's trigger: the arrival sound has played,
        // the arrows show the open ways and the light exists. Tests count from that state.
        Frames(2);
    }

    // The object is looked up on every call and the result dereferenced unchecked, so these
    // accessors need Start to have run and the object still to be in the scene.
    MazeReportPlayer& player() { return *Object("Avatar").GetComponent<MazeReportPlayer>(); }
    MazeReportManager& manager() { return *Object("Gerente").GetComponent<MazeReportManager>(); }
    Compass& compass() { return *Object("Compass Icon").GetComponent<Compass>(); }
    std::string steps() { return Object("Passos").GetComponent<Text>()->text; }
    glm::vec3 at() { return Object("Avatar").transform().position(); }

    // A swipe, then time to walk to the next point.
    void Walk(glm::vec2 delta) {
        // The swipe is a single gesture for a single corridor; the second that follows lets the
        // avatar reach the next point before the test reads anything.
        Swipe(delta);
        Seconds(1);
    }
    // Twenty units are well over the swipe threshold of 5. Sideways swipes move along x, and up
    // and down on the screen become +z and -z in the maze.
    void Right() { Walk({20, 0}); }
    void Left() { Walk({-20, 0}); }
    void Up() { Walk({0, 20}); }
    void Down() { Walk({0, -20}); }
};

}  // namespace cid::test
