// Scene changes by name: the remembered avatar position and previous scene, blocking and
// background loads with the loading screen's bar, bad targets, double taps and the
// script functions dialogue content calls.

#include <gtest/gtest.h>

#include "game/player/PlayerPositionPersist.h"
#include "game/quests/QuestScenes.h"
#include "platform/scene/SceneManager.h"
#include "support/GameHarness.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/ui/Slider.h"

namespace cid::test {
namespace {

// Follows ChangeSceneScript from a call to the scene that ends up active. ChangeScene stores the
// avatar's position, remembers the scene being left if the target is known, and then asks
// SceneManager for a load that takes effect later, so the tests call it and advance frames before
// looking. previousScene and the stored positions are static and outlive the scene, while scripts,
// handles and bound dialogue functions go with it. The small city offers differently wired doors,
// and a Game Manager through which dialogue reaches the same script.
constexpr const char* kDatabase = R"(
variables:
  Pontos: 0
quests: []
conversations: []
)";

// Door has no loading screen, Loading Door has a screen and a bar, and Half Door has a screen
// only, which selects between the blocking and the background load. The Game Manager's script has
// no target name, so it loads nothing until SetName gives it one.
constexpr const char* kCity = R"(
  - name: PlayerChar
    tag: Player
    position: [3, 0, 4]
  - name: Door
    components:
      - type: ChangeSceneScript
        name: Casa
  - name: Loading Door
    components:
      - type: ChangeSceneScript
        name: Casa
        loadingScreen: Loading
        progressionSlider: Loading/Bar
  - name: Half Door
    components:
      - type: ChangeSceneScript
        name: Casa
        loadingScreen: Loading
  - name: Loading
    active: false
    children:
      - name: Bar
        components:
          - type: Slider
  - name: Game Manager
    tag: GameManager
    components:
      - type: ChangeSceneScript
)";

class ChangeSceneScriptTest : public testing::Test {
protected:
    void SetUp() override {
        w.Database(kDatabase);
        w.AddScene(SceneText("Cidade", std::string(kCity) + std::string(kDialogueManager)));
        w.AddScene(SceneText("Casa", "  - name: Sala\n"));
        w.Enter("Cidade");
        w.Frames(1);
    }

    // Dereferences the result at once, so the named object must exist in the current scene and
    // carry the script. The reference must not be used after a scene change.
    ChangeSceneScript& Script(const char* object) { return *w.Get<ChangeSceneScript>(object); }
    const std::string& Active() { return w.world().Get<SceneManager>().activeSceneName(); }

    GameHarness w;
};

TEST_F(ChangeSceneScriptTest, ADoorStoresTheAvatarAndTheSceneLeftThenLoadsAtTheEndOfTheFrame) {
    Script("Door").ChangeScene();
    EXPECT_EQ(Active(), "Cidade") << "the switch waits for the end of the frame";
    EXPECT_EQ(ChangeSceneScript::previousScene, "Cidade");
    EXPECT_EQ(PlayerPositionPersist::getPositions()[0], glm::vec3(3, 0, 4));
    w.Frames(1);
    EXPECT_EQ(Active(), "Casa");
    EXPECT_NE(w.world().Find("Sala"), nullptr);
}

TEST_F(ChangeSceneScriptTest, AnUnknownTargetOnlyStoresThePositionAndSaysSoOnce) {
    Log::Clear();
    ChangeSceneScript& door = Script("Door");
    door.name = "Lugar Nenhum";
    door.ChangeScene();
    w.Frames(2);
    EXPECT_EQ(Active(), "Cidade");
    // The previous scene is stored only for a target that can be loaded, whereas the position is
    // stored in either case.
    EXPECT_EQ(ChangeSceneScript::previousScene, "") << "the way back is not lost to a bad target";
    EXPECT_EQ(PlayerPositionPersist::getPositions()[0], glm::vec3(3, 0, 4));
    int lines = 0;
    for (const LogLine& line : Log::Lines()) lines += line.text.find("Lugar Nenhum") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ChangeSceneScriptTest, AnEmptyTargetStoresThePositionAndLoadsNothing) {
    ChangeSceneScript& manager = Script("Game Manager");
    manager.ChangeScene();
    w.Frames(2);
    EXPECT_EQ(Active(), "Cidade");
    EXPECT_EQ(PlayerPositionPersist::getPositions()[0], glm::vec3(3, 0, 4));
}

TEST_F(ChangeSceneScriptTest, ADoubleTapLoadsOnceAndKeepsTheFirstTarget) {
    Script("Door").ChangeScene();
    ChangeSceneScript& other = Script("Game Manager");
    other.SetName("Cidade");
    // This second request comes while the load of Casa is still pending. Had it won, the active
    // scene would be Cidade, so ending in Casa shows that it was dropped.
    other.ChangeScene();
    w.Frames(1);
    EXPECT_EQ(Active(), "Casa");
}

TEST_F(ChangeSceneScriptTest, TheSceneAlreadyActiveReloadsAndKeepsThePreviousScene) {
    ChangeSceneScript::previousScene = "Praia";
    ChangeSceneScript& door = Script("Door");
    door.name = "Cidade";
    // The name is the same before and after a reload, so only the handle, which turns empty when
    // its object is destroyed, can show that the scene was rebuilt.
    const Handle<GameObject> before(door.gameObject());
    door.ChangeScene();
    w.Frames(1);
    EXPECT_EQ(Active(), "Cidade");
    EXPECT_FALSE(before) << "the scene was built again";
    EXPECT_EQ(ChangeSceneScript::previousScene, "Praia");
}

TEST_F(ChangeSceneScriptTest, TheBackgroundLoadShowsTheScreenAndABarThatStopsAtNineTenths) {
    ChangeSceneScript& door = Script("Loading Door");
    // Both handles are copied out first, because the door that holds them is destroyed together
    // with the old scene.
    const Handle<GameObject> screen = door.loadingScreen;
    const Handle<Slider> bar = door.progressionSlider;
    door.ChangeScene();
    EXPECT_TRUE(screen->activeSelf());
    float highest = 0;
    // The bound of ten frames makes a load that never finishes fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 10 && Active() == "Cidade"; ++i) {
        w.Frames(1);
        if (!bar) break;  // gone with the old scene
        highest = std::max(highest, bar->value());
        EXPECT_LE(bar->value(), ChangeSceneScript::kMaxShownProgress);
    }
    EXPECT_EQ(Active(), "Casa");
    EXPECT_GT(highest, 0.0f) << "the bar follows the load";
}

TEST_F(ChangeSceneScriptTest, WithOnlyALoadingScreenTheSceneLoadsAtOnce) {
    ChangeSceneScript& door = Script("Half Door");
    door.ChangeScene();
    // Without a bar the script takes the blocking load, and the screen is never shown even though
    // it is set.
    EXPECT_FALSE(door.loadingScreen->activeSelf());
    w.Frames(1);
    EXPECT_EQ(Active(), "Casa");
}

TEST_F(ChangeSceneScriptTest, DialogueContentNamesTheSceneThenGoesThere) {
    ScriptFunctions& functions = Dialogue::System()->Functions();
    ScriptCallArgs args;
    args.text = "Casa";
    // SetName must come first: it fills in the manager's empty target, without which ChangeScene
    // would load nothing.
    EXPECT_TRUE(functions.Call("SetName", args));
    EXPECT_TRUE(functions.Call("ChangeScene"));
    w.Frames(1);
    EXPECT_EQ(Active(), "Casa");
    EXPECT_FALSE(Dialogue::System()->Functions().IsBound("ChangeScene")) << "the manager went with its scene";
}

TEST_F(ChangeSceneScriptTest, OnlyTheGameManagerOffersTheScriptFunctions) {
    w.world().Destroy(*w.Find("Game Manager"));
    // The frame lets the destruction take effect. The three doors still carry the script
    // afterwards, so the unbound names show that a door does not offer them.
    w.Frames(1);
    EXPECT_FALSE(Dialogue::System()->Functions().IsBound("SetName"));
    EXPECT_FALSE(Dialogue::System()->Functions().IsBound("ChangeScene"));
}

TEST_F(ChangeSceneScriptTest, AMinigameExitKeepsItsTargetUntilAPreviousSceneIsKnown) {
    ChangeSceneScript& exit = Script("Door");
    exit.SetNameToPreviousScene();
    // With previousScene still empty the name is left alone, so the exit keeps a usable target.
    EXPECT_EQ(exit.name, "Casa");
    ChangeSceneScript::previousScene = "Cidade";
    exit.SetNameToPreviousScene();
    EXPECT_EQ(exit.name, "Cidade");
}

}  // namespace
}  // namespace cid::test
