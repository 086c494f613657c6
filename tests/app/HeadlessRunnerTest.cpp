/*
 * Runs the real executable without a window and judges it by exit status, printed output and the
 * files it leaves behind. The HeadlessRunner tests play scenes, demos and input scripts; the
 * Validate tests only have content checked. Broken input is written to temporary paths that carry
 * the process id, and the expected messages name the file and line at fault. Standard error is
 * folded into the output, so a match may come from either stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

// Settings and saves of the runs stay in a directory of the test's own.
AppRun RunApp(const std::string& args) {
    // Being static, one home serves every run started through this helper, so what one run saves
    // there is present for the next. Tests that need a home of their own call test::RunApp
    // directly.
    static const ScratchDir home;
    return test::RunApp(home.Path(), args);
}

// The runtime's showcase scenes: a content folder of their own, not in the game's build list.
const std::string kShowcase = std::string(" --content ") + CID_CONTENT_DIR + "/showcase";

// The process id keeps test processes running side by side apart; within one process each test
// must pick its own `name`. Nothing is created here, and removal is left to the caller.
std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("cidadela-app-" + std::to_string(::getpid()) + "-" + name);
}

TEST(HeadlessRunner, DemoShowsTheBodyStoppedTheTriggerTheRoutineAndTheCopies) {
    const AppRun r = RunApp("--headless --demo sandbox");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line : {"Crate entered Zone", "Crate left Zone", "Crate is stopped by a wall",
                             "the spawner's routine starts", "copied the template into Spark(Clone)",
                             "Spark(Clone) was removed"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(HeadlessRunner, TwoRunsDumpTheSameState) {
    const auto a = Temp("a.json"), b = Temp("b.json");
    // The same scene, frame count and seed go to both runs, so any difference between the dumps
    // comes from the runs themselves.
    const std::string run = "--headless --scene Sandbox --frames 200 --seed 3" + kShowcase + " --dump ";
    ASSERT_EQ(RunApp(run + a.string()).status, 0);
    ASSERT_EQ(RunApp(run + b.string()).status, 0);
    const std::string first = Slurp(a);
    EXPECT_EQ(first, Slurp(b));
    // Slurp gives "" for a file it cannot open, so two missing dumps would compare equal; these
    // checks prove that there was real content.
    EXPECT_NE(first.find("\"hash\""), std::string::npos);
    EXPECT_NE(first.find("\"name\": \"Crate\""), std::string::npos);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

// A headless run neither reads nor writes the player's own settings (the time played, the
// volumes): it keeps them in the folder it is given, or in memory only.
TEST(HeadlessRunner, TheSettingsOfThePlayerStayAsTheyWere) {
    const ScratchDir home;
    const std::filesystem::path own = home.Path() / "cidadela" / "settings.txt";
    std::filesystem::create_directories(own.parent_path());
    const std::string settings = "# Cidadela settings\nvolumeFX=0.1\n";
    // The temporary stream closes at the end of the statement, so the settings are on disk before
    // the executable starts.
    std::ofstream(own) << settings;
    const AppRun inMemory = test::RunApp(home.Path(), "--headless --scene City --frames 120");
    EXPECT_EQ(inMemory.status, 0) << inMemory.out;
    // The whole file is compared, so even a rewrite that kept the volume but changed the comment
    // line would fail.
    EXPECT_EQ(Slurp(own), settings);
    const std::filesystem::path given = home.Path() / "run";
    const AppRun inFolder =
        test::RunApp(home.Path(), "--headless --scene City --frames 120 --data-dir '" + given.string() + "'");
    EXPECT_EQ(inFolder.status, 0) << inFolder.out;
    EXPECT_EQ(Slurp(own), settings);
    // Shows that settings really were saved in the given folder; otherwise the untouched file
    // above could just mean that saving never happened.
    EXPECT_NE(Slurp(given / "settings.txt").find("secondsPlayed="), std::string::npos);
}

// A scene named on the command line plays without a word of the demo, and says so once.
TEST(HeadlessRunner, ANamedSceneSaysWhatItPlayed) {
    const AppRun r = RunApp("--headless --scene Playground --frames 6");
    EXPECT_EQ(r.status, 0) << r.out;
    // Compares the entire output, so one extra log line on either stream fails the test. Six
    // frames for 0,10 s is a sixtieth of a second per frame.
    EXPECT_EQ(r.out, "A cena \"Playground\" rodou sem janela por 6 quadros (0,10 s de jogo).\n");
}

TEST(HeadlessRunner, UnknownSceneAndBrokenInputFailClearly) {
    AppRun r = RunApp("--headless --scene Nowhere --frames 1");
    // Asks for exactly 1, not just any failure, so a run ended by a signal does not pass as a
    // clean refusal.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Nowhere"), std::string::npos);

    const auto script = Temp("bad.input");
    std::ofstream(script) << "# frame-stamped events\n5 touch 0 sideways 10 10\n";
    r = RunApp("--headless --scene Sandbox --frames 1" + kShowcase + " --input " + script.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(script.string() + ":2:"), std::string::npos) << r.out;
    std::filesystem::remove(script);
}

TEST(HeadlessRunner, ADialogueDatabaseThatDoesNotLoadStopsTheRun) {
    const auto dir = Temp("broken-dialogue");
    // Starts from a full copy of the content, so the overwritten database is the only thing that
    // can stop the run.
    std::filesystem::copy(CID_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
    std::ofstream(dir / "dialogue" / "database.yaml") << "conversations:\n  - id: x\n";
    const AppRun r = RunApp("--headless --content " + dir.string());
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("dialogue database did not load"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("database.yaml:2:"), std::string::npos) << "the log says where: " << r.out;
    std::filesystem::remove_all(dir);
}

TEST(Validate, AcceptsTheGamesContentAndRejectsABrokenFileWithItsLine) {
    AppRun r = RunApp(std::string("--validate --content ") + CID_CONTENT_DIR);
    EXPECT_EQ(r.status, 0) << r.out;
    r = RunApp("--validate" + kShowcase);
    EXPECT_EQ(r.status, 0) << r.out;

    const auto dir = Temp("content");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Broken.yaml") << "scene: Broken\nobjects:\n  - name: A\n    components:\n"
                                                     "      - type: NoSuchBehaviour\n";
    r = RunApp("--validate --content " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Broken.yaml:5:"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(Validate, ASoundWhoseClipTheBankDoesNotMakeIsReportedWithItsLine) {
    const auto dir = Temp("sounds");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Sounds.yaml") << "scene: Sounds\nobjects:\n  - name: Audio Manager\n    components:\n"
                                          "      - type: AudioManager\n        sounds:\n"
                                          "          - {name: Coin, clip: Coin}\n"
                                          "          - {name: Levelup, clip: levelup}\n"
                                          "  - name: Click\n    components:\n"
                                          "      - {type: AudioSource, clip: Clique}\n";
    const AppRun r = RunApp("--validate --content " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Sounds.yaml:8: no sound clip \"levelup\" (the sound bank has \"Levelup\")"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Sounds.yaml:11: no sound clip \"Clique\" (the game's clips: ActionButton,"),
              std::string::npos)
        << r.out;
    // The valid entry is the control: a check that reported every sound would pass the two
    // expectations above but fail here.
    EXPECT_EQ(r.out.find(":7:"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(Validate, AFolderWithoutAnySceneIsNotValid) {
    const auto dir = Temp("nothing");
    // The folder exists and holds a template, so the failure is about the lack of scenes and not
    // about a missing or empty folder.
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "Lamp.yaml") << "template: Lamp\n";
    const AppRun r = RunApp("--validate --content " + dir.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no scene found"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("content is valid"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}


TEST(HeadlessRunner, InputScriptDragsTheJoystickAndClicksAButtonAndTheDumpShowsIt) {
    const auto dump = Temp("interface.json");
    const std::string script = std::string(CID_CONTENT_DIR) + "/showcase/demo/interface.input";
    const std::string played = kShowcase + " --input " + script + " --dump ";
    // The same script is played to two lengths: 15 frames stop while the joystick is still pushed
    // and nothing has been clicked, 60 frames reach the state after both clicks. The second run
    // dumps over the first file.
    ASSERT_EQ(RunApp("--headless --scene Interface --frames 15" + played + dump.string()).status, 0);
    std::string json = Slurp(dump);
    EXPECT_NE(json.find("\"Joystick.horizontal\": 0.857"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Text.text\": \"Cliques: 0\""), std::string::npos);
    EXPECT_NE(json.find("\"Button.interactable\": true"), std::string::npos);

    ASSERT_EQ(RunApp("--headless --scene Interface --frames 60" + played + dump.string()).status, 0);
    json = Slurp(dump);
    // The comma matters: it ends the number, so a value such as 0.857 cannot match.
    EXPECT_NE(json.find("\"Joystick.horizontal\": 0,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Text.text\": \"Cliques: 2\""), std::string::npos);
    std::filesystem::remove(dump);
}

}  // namespace
}  // namespace cid::test
