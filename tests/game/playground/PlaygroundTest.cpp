// The playground scene of the game's content, played headless by its demo script: the
// avatar walks with the joystick, runs, picks up coins, uses the action zones through
// the command buttons and fills its level bar. Also the executable's demo and dumps.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/AppProcess.h"

#include "game/audio/AudioManager.h"
#include "game/map/MinimapIconScript.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerControllerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/save/SaveFailureNotice.h"
#include "game/zones/ButtonsManager.h"
#include "platform/audio/SoundBank.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/io/ScratchDir.h"
#include "platform/physics/Collider.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

const std::filesystem::path kContent = CID_CONTENT_DIR;
const std::filesystem::path kScript = kContent / "demo" / "playground.input";
constexpr std::uint64_t kDemoFrames = 600;

// The frames of the demo script at which the avatar stands somewhere worth a look.
constexpr std::uint64_t kRunning = 80;        // the run button is held (60..100)
constexpr std::uint64_t kAtTheBin = 130;      // stopped in the bin's zone
constexpr std::uint64_t kBinUsed = 145;       // its button was pressed at 140
constexpr std::uint64_t kAtTheSkip = 228;     // in the skip's zone, before the press at 230
constexpr std::uint64_t kSkipUsedTwice = 325; // pressed again at 320 after walking out and in
constexpr std::uint64_t kAtTheGate = 400;     // standing in the gate's zone

// Plays the demo the way the headless runner does: the standard modules, the content
// directory, the script as the input source, a fixed frame time, seed 0.
class PlaygroundTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.LoadContent(kContent));
        ASSERT_TRUE(game_.Input(kScript));
        ASSERT_TRUE(game_.Enter("Playground"));
    }

    World& world() { return game_.world(); }
    void PlayTo(std::uint64_t frame) { game_.PlayTo(frame); }

    GameObject* avatar() { return world().FindWithTag("Player"); }
    glm::vec3 at() { return avatar()->transform().position(); }
    PlayerControllerScript& controller() { return *avatar()->GetComponent<PlayerControllerScript>(); }
    ButtonsManager& bar() { return *game_.Get<ButtonsManager>("Command Buttons"); }
    bool Inside(const char* zone) {
        const Bounds box = game_.Get<Collider>(zone)->bounds();
        const glm::vec3 p = at();
        return p.x > box.min().x && p.x < box.max().x && p.z > box.min().z && p.z < box.max().z;
    }
    // The names of the live buttons in a slot that is shown.
    std::vector<std::string> Shown(const Handle<GameObject>& slot) {
        std::vector<std::string> names;
        if (!slot->activeSelf()) return names;
        for (const Transform* child : slot->transform().children())
            if (!child->gameObject().destroyed() && child->gameObject().GetComponent<Button>())
                names.push_back(child->gameObject().name());
        return names;
    }
    std::size_t Played(const char* clip) const { return game_.Played(clip); }
    static double Variable(const char* name) { return Dialogue::GetVariable(name).AsNumber(); }

    GameHarness game_;
};

TEST_F(PlaygroundTest, TheSceneStartsWithTheAvatarTheCamerasTheMinimapAndEverySound) {
    PlayTo(1);
    ASSERT_NE(avatar(), nullptr);
    EXPECT_EQ(avatar()->name(), "PlayerChar");
    EXPECT_EQ(at(), glm::vec3(0.0f));
    EXPECT_NE(avatar()->GetComponent<PlayerManagerScript>(), nullptr);
    EXPECT_NE(controller().joystick.get(), nullptr) << "the joystick is found by its tag";
    EXPECT_NE(controller().runButtonEvent.get(), nullptr);
    EXPECT_EQ(world().Find("Main Camera")->transform().position(), glm::vec3(9, 11.2f, 0));
    EXPECT_EQ(world().Find("Minimap Camera")->transform().position(), glm::vec3(0, 100, 0));
    const SaveFailureNotice* notice = game_.Get<SaveFailureNotice>("Save Notice");
    ASSERT_NE(notice, nullptr) << "a save that fails is told on the canvas";
    EXPECT_EQ(notice->message.get(), game_.Get<Text>("Save Notice"));

    const MinimapIconScript& minimap = *game_.Get<MinimapIconScript>("Minimap");
    EXPECT_EQ(minimap.objectiveIcons.size(), 2u);
    EXPECT_EQ(minimap.FX.size(), 2u);
    EXPECT_EQ(minimap.secundaryIcons.size(), 2u);
    EXPECT_EQ(minimap.videoIcons.size(), 1u);
    ASSERT_EQ(minimap.chatIcons.size(), 3u);
    int talkers = 0;
    for (const auto& icon : minimap.chatIcons) talkers += icon ? 1 : 0;
    EXPECT_EQ(talkers, 2) << "the passer-by has nothing to say";

    std::vector<std::string> names;
    for (const Sound& s : game_.Get<AudioManager>("Audio Manager")->sounds) names.push_back(s.name);
    for (const char* name : {"ActionButton", "ChatButton", "OpenButton", "Photo", "Coin", "Levelup", "Step1", "Step2",
                             "Jump", "Bump", "Win", "GameOver", "OpenHole", "CloseHole", "GetFruit", "RightObjective",
                             "WrongObjective", "EnterPosition"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(PlaygroundTest, TheDemoWalksRunsCollectsUsesTheZonesAndFillsTheLevelBar) {
    PlayTo(kRunning);
    EXPECT_TRUE(controller().running());
    EXPECT_FLOAT_EQ(controller().speed, 18);
    EXPECT_LT(at().x, -5) << "walking up the street goes towards -x";

    PlayTo(kAtTheBin);
    EXPECT_FALSE(controller().running());
    EXPECT_FLOAT_EQ(controller().speed, 15);
    EXPECT_TRUE(Inside("Lixeira"));
    EXPECT_EQ(Shown(bar().buttonSlot1), std::vector<std::string>{"action"});
    EXPECT_EQ(CollectsPersist::getItens, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(PlayerManagerScript::GetScore(), 6);

    // The bin pays 10 points, 5 coins and 58 steps, and goes with its button.
    PlayTo(kBinUsed);
    EXPECT_EQ(world().Find("Lixeira"), nullptr);
    EXPECT_TRUE(Shown(bar().buttonSlot1).empty());
    EXPECT_EQ(PlayerManagerScript::GetScore(), 16);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 8);
    EXPECT_EQ(PlayerManagerScript::GetExp(), 1) << "3 + 58 steps on a bar of 60 wrap once";
    EXPECT_EQ(Variable("Lixos"), 1);

    PlayTo(kAtTheSkip);
    EXPECT_TRUE(Inside("Caçamba"));
    EXPECT_EQ(Shown(bar().buttonSlot1), std::vector<std::string>{"action"});
    EXPECT_EQ(Variable("Entulhos"), 0);

    PlayTo(kSkipUsedTwice);
    EXPECT_EQ(PlayerManagerScript::GetLevel(), 2) << "the fill has wrapped the bar by now";
    EXPECT_EQ(Variable("Entulhos"), 2);
    EXPECT_NE(world().Find("Caçamba"), nullptr) << "the skip stays";
    EXPECT_EQ(PlayerManagerScript::GetScore(), 16) << "and pays nothing";

    PlayTo(kAtTheGate);
    EXPECT_TRUE(Inside("Portão Fechado"));
    EXPECT_FALSE(bar().buttonSlot1->activeSelf()) << "the shut gate offers no button";
    EXPECT_FALSE(bar().buttonSlot2->activeSelf());

    PlayTo(kDemoFrames);
    EXPECT_EQ(CollectsPersist::getItens, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_NE(world().Find("Moeda (5)"), nullptr) << "off the path";
    EXPECT_EQ(PlayerManagerScript::GetScore(), 18);
    EXPECT_EQ(PlayerManagerScript::GetMoney(), 9);
    EXPECT_EQ(PlayerManagerScript::GetLevel(), 2);
    EXPECT_EQ(PlayerManagerScript::GetExp(), 2);
    EXPECT_EQ(Variable("Pontos"), 18);
    EXPECT_EQ(Variable("Moedas"), 9);
    EXPECT_EQ(world().Find("Level Text")->GetComponent<Text>()->text, "Nivel 2");
    EXPECT_EQ(world().Find("Score Value")->GetComponent<Text>()->text, "18");
    EXPECT_EQ(world().Find("Money Value")->GetComponent<Text>()->text, "09");

    EXPECT_EQ(Played("ActionButton"), 3u);
    EXPECT_EQ(Played("Levelup"), 1u);
    EXPECT_GE(Played("Coin"), 5u) << "a change label for each award";
    EXPECT_GT(Played("Step1"), 0u) << "the walking clips call the footsteps";
    EXPECT_GT(Played("Step2"), 0u);
    EXPECT_GT(game_.OneShots("Click"), 0u) << "the command buttons click";
    EXPECT_EQ(game_.Problems(), std::vector<std::string>{}) << "no warning and no error";
}

// The window's mixer plays the sound bank's clips by the names the sources ask for:
// every sound of the demo is one of them, and none is silent.
TEST_F(PlaygroundTest, EverySoundTheDemoPlaysIsAnAudibleClipOfTheSoundBank) {
    PlayTo(kDemoFrames);
    const std::vector<std::string> sounds = game_.Sounds();
    const std::set<std::string> clips(sounds.begin(), sounds.end());
    EXPECT_EQ(clips, (std::set<std::string>{"ActionButton", "Click", "Coin", "Levelup", "Step1", "Step2"}));
    for (const std::string& clip : clips) {
        const std::vector<float> samples = SoundBank::Make(clip);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << clip;
    }
}

// Walls close the square: pushed one way for long enough to cross it twice, the avatar
// stops at the edge on the ground instead of walking off and falling.
TEST(PlaygroundBounds, TheAvatarCannotWalkOffTheGround) {
    const struct {
        const char* way;
        glm::vec2 stick;
    } ways[] = {{"towards +z", {1, 0}}, {"towards -z", {-1, 0}}, {"towards +x", {0, -1}}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        GameHarness game;
        ASSERT_TRUE(game.LoadContent(kContent));
        ASSERT_TRUE(game.Enter("Playground"));
        game.Frames(2);
        game.Get<Joystick>("Joystick")->SetOverride(w.stick);
        game.Seconds(16);
        const glm::vec3 at = game.world().FindWithTag("Player")->transform().position();
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 60.0f) << at.x << ", " << at.z;
        EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 55.0f) << "it walked up to the wall";
        EXPECT_NEAR(at.y, 0.0f, 0.1f) << "on the ground";
    }
}

// Coins stand upright with their faces towards the main camera's view, not edge-on.
TEST_F(PlaygroundTest, CoinsFaceTheMainCamera) {
    game_.Frames(1);
    const Transform& camera = world().Find("Main Camera")->transform();
    const glm::vec3 view = camera.rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 flatView = glm::normalize(glm::vec3(view.x, 0, view.z));
    const GameObject* coin = world().Find("Moeda (5)");
    ASSERT_NE(coin, nullptr);
    // The coin's disc lies across its local z axis.
    const glm::vec3 face = coin->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(face.y, 0.0f, 1e-4f) << "upright";
    EXPECT_GT(std::abs(glm::dot(face, flatView)), 0.99f) << "face on";
}

TEST(PlaygroundDemo, TheHeadlessRunnerPlaysItByDefaultAndPrintsTheStatistics) {
    const ScratchDir home;
    const AppRun r = RunApp(home.Path(), "--headless");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line :
         {"a cena \"Playground\", 600 quadros de 0,0167 s", "o avatar pegou a moeda 1 — Pontos 02 · Moedas 01",
          "Lixeira: apareceu o botão \"Agir\"", "Lixeira: o avatar apertou \"Agir\" — Pontos 16", "Caçamba: o avatar apertou \"Agir\"",
          "o avatar subiu para o nível 2", "o avatar pegou a moeda 4",
          "Pontos 18 · Moedas 09 · Nível 2 · Experiência 2/60\n", "Moedas pegas na rua: 1, 2, 3, 4\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // Spoken to a person: the game's words, not its internal names, and a way on at the end.
    for (const char* internal : {"action", "PlayerChar", "frames", "Headless", "Demo over"})
        EXPECT_EQ(r.out.find(internal), std::string::npos) << internal << "\n" << r.out;
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_NE(last.find("./play"), std::string::npos) << last;
    EXPECT_NE(last.find("--screenshot"), std::string::npos) << last;
}

// The runner's dump of the demo is the same twice over, and the same state as this
// test's own loop reaches.
TEST_F(PlaygroundTest, TwoRunsOfTheRunnerDumpTheSameStateAsThisLoop) {
    const ScratchDir home;
    const std::string args = fmt::format("--headless --scene Playground --frames {} --input '{}' --dump ", kDemoFrames,
                                         kScript.string());
    ASSERT_EQ(RunApp(home.Path(), args + (home / "a.json").string()).status, 0);
    ASSERT_EQ(RunApp(home.Path(), args + (home / "b.json").string()).status, 0);
    const std::string first = Slurp(home / "a.json");
    EXPECT_EQ(first, Slurp(home / "b.json"));

    PlayTo(kDemoFrames);
    EXPECT_NE(first.find(fmt::format("\"hash\": \"{:016x}\"", WorldDump::Hash(world()))), std::string::npos) << first;
}

// The demo's end state, pinned: a change to the physics, the behaviours, the content or
// the dump that moves it shows here, and the new value is then set on purpose: take it
// ("hash" in /tmp/demo.json) from a run (a headless run starts from the default
// settings, whatever the user's are):
//   build/release/src/app/cidadela --headless --scene Playground --frames 600
//       --input content/demo/playground.input --dump /tmp/demo.json
// and say in the commit why the demo's state changed.
TEST_F(PlaygroundTest, TheDemoEndsInItsKnownState) {
    PlayTo(kDemoFrames);
    EXPECT_EQ(fmt::format("{:016x}", WorldDump::Hash(world())), "986beebec2085985") << game_.Dump();
}

}  // namespace
}  // namespace cid::test
