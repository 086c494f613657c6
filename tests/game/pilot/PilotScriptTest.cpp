// Reading a script of steps: what each command becomes, and a bad line named by its
// line with what is wrong.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/pilot/PilotScript.h"

namespace cid::test {
namespace {

using Kind = PilotStep::Kind;

TEST(PilotScript, ToldFromAFrameStampedScriptByItsFirstCommand) {
    // Comments and blank lines are passed over, and the first command decides: "walk" makes this a
    // step script although a frame-stamped line follows.
    EXPECT_TRUE(PilotScript::IsStepScript("# a walk\n\nwalk \"Tia Mei\"\n10 click A\n"));
    // Spaces before the frame number do not hide it, and the later "walk" does not change the
    // answer.
    EXPECT_FALSE(PilotScript::IsStepScript("# a walk\n  10 joystick 0 1\nwalk A\n"));
    // With no command at all there is nothing to tell by, and the answer is no.
    EXPECT_FALSE(PilotScript::IsStepScript("# only a comment\n"));
}

TEST(PilotScript, ReadsEveryCommand) {
    PilotScript script;
    std::vector<ContentProblem> errors;
    // One command stands on each line, so step i comes from line i + 1; keep that in step with the
    // indexes below when adding a line. The errors are read for the message only when Parse has
    // failed.
    ASSERT_TRUE(script.Parse("walk \"Tia Mei\"\n"
                             "walk Banco near 2.5 timeout 30   # a bench without a zone\n"
                             "tap \"Novo jogo\"\n"
                             "choose \"Sim, eu\" timeout 5\n"
                             "continue\n"
                             "type Ana\n"
                             "wait 30\n"
                             "wait 1.5s\n"
                             "wait scene City\n"
                             "wait quest \"Boas vindas \" entry 2 active timeout 20\n"
                             "wait quest Reciclagem success\n"
                             "wait variable Sucata 15\n"
                             "wait object Vitória gone\n"
                             "expect player money 15\n"
                             "expect quest \"Salva Vidas\" entry 6 active\n"
                             "expect variable \"Water Box Concluido\" true\n"
                             "expect save 0 has \"<money>15</money>\"\n"
                             "expect save 1 none\n"
                             "play win\n"
                             "play lose timeout 400\n"
                             "joystick 0 1\n"
                             "quit\n"
                             "keep player score money\n"
                             "expect player kept\n",
                             "steps.input", ".", errors))
        << errors.front().ToString();
    const std::vector<PilotStep>& s = script.steps();
    // This must be a fatal check, because the lines below index the steps up to 23.
    ASSERT_EQ(s.size(), 24u);
    EXPECT_EQ(s[0].kind, Kind::Walk);
    EXPECT_EQ(s[0].target, "Tia Mei");
    EXPECT_EQ(s[1].distance, 2.5f);
    EXPECT_EQ(s[1].timeout, 30.0f);
    EXPECT_EQ(s[1].line, 2);
    EXPECT_EQ(s[3].kind, Kind::Choose);
    // Quotes hold the comma and the space together as one text, and the timeout after them is read
    // as an option.
    EXPECT_EQ(s[3].target, "Sim, eu");
    EXPECT_EQ(s[3].timeout, 5.0f);
    EXPECT_EQ(s[4].kind, Kind::Continue);
    EXPECT_EQ(s[5].kind, Kind::Type);
    EXPECT_EQ(s[6].number, 30);
    EXPECT_EQ(s[7].kind, Kind::WaitFrames);
    // A bare number counts frames, but a number with "s" is turned into them: 1.5 seconds at 60
    // frames a second is 90.
    EXPECT_EQ(s[7].number, 90);
    EXPECT_EQ(s[9].kind, Kind::WaitQuest);
    // The space before the closing quote is part of the title and must not be trimmed.
    EXPECT_EQ(s[9].target, "Boas vindas ");
    // Entries are numbered from 1, which leaves 0 free to mean the quest as a whole in the next
    // step.
    EXPECT_EQ(s[9].number, 2);
    EXPECT_EQ(s[9].value, "active");
    EXPECT_EQ(s[10].number, 0) << "the quest itself";
    EXPECT_EQ(s[12].kind, Kind::WaitObject);
    EXPECT_EQ(s[12].value, "gone");
    EXPECT_EQ(s[13].kind, Kind::Expect);
    EXPECT_EQ(s[13].target, "player");
    EXPECT_EQ(s[13].key, "money");
    EXPECT_EQ(s[13].value, "15");
    EXPECT_EQ(s[16].kind, Kind::ExpectSave);
    EXPECT_EQ(s[16].value, "<money>15</money>");
    EXPECT_EQ(s[17].kind, Kind::ExpectNoSave);
    EXPECT_EQ(s[17].number, 1);
    EXPECT_FALSE(s[18].lose);
    EXPECT_TRUE(s[19].lose);
    EXPECT_EQ(s[20].kind, Kind::Raw);
    // An input command is kept as the event of a frame-stamped script, wrapped in a step of its
    // own.
    EXPECT_EQ(s[20].raw.kind, InputScriptEvent::Kind::Joystick);
    EXPECT_EQ(s[21].kind, Kind::Quit);
    EXPECT_EQ(s[22].kind, Kind::Keep);
    // The first word after "keep" names the part and goes to the target; the words after it are
    // the keys, in the order written.
    EXPECT_EQ(s[22].keys, (std::vector<std::string>{"score", "money"}));
    EXPECT_EQ(s[23].kind, Kind::ExpectKept);
    EXPECT_EQ(s[23].target, "player");
}

TEST(PilotScript, PlaysARecordedScriptReadFromItsFolder) {
    const std::filesystem::path demo = std::filesystem::path(CID_CONTENT_DIR) / "demo";
    PilotScript script;
    std::vector<ContentProblem> errors;
    // The recording's name is looked up in the folder given as the third argument, and its events
    // are read during Parse, not when the step is played.
    ASSERT_TRUE(script.Parse("play rescue-maze-win.input\n", "steps.input", demo, errors))
        << errors.front().ToString();
    ASSERT_EQ(script.steps().size(), 1u);
    EXPECT_EQ(script.steps()[0].kind, Kind::PlayRecorded);
    EXPECT_FALSE(script.steps()[0].recorded.events().empty());

    EXPECT_FALSE(script.Parse("play missing.input\n", "steps.input", demo, errors));
    // The same list of errors serves both calls, so the newest problem is taken from its end.
    EXPECT_NE(errors.back().message.find("cannot be read"), std::string::npos) << errors.back().message;
}

struct BadLine {
    const char* line;
    const char* message;  // a part of it
};

// Each bad line becomes a test of its own, so one that is wrongly accepted does not hide the
// others.
class PilotScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(PilotScriptBadLine, IsNamedByItsLine) {
    PilotScript script;
    std::vector<ContentProblem> errors;
    EXPECT_FALSE(script.Parse(std::string("walk A\n") + GetParam().line + "\n", "steps.input", ".", errors));
    // One bad line must give one problem, not a chain of them; the check is fatal because the
    // first entry is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "steps.input");
    EXPECT_EQ(errors[0].line, 2);
    EXPECT_NE(errors[0].message.find(GetParam().message), std::string::npos) << errors[0].message;
    EXPECT_EQ(script.steps().size(), 1u) << "the good line is kept";
}

// Some lines are wrong in a less obvious way. "walk A B" has a second word that is no option,
// since a name with a space needs quotes. "entry 0" is below the first entry. "play well" is
// neither "win" nor "lose", so it is taken for the name of a recording, and the complaint is that
// it cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Lines, PilotScriptBadLine,
    ::testing::Values(BadLine{"30 click A", "no frame numbers"}, BadLine{"fly home", "unknown command 'fly'"},
                      BadLine{"walk", "takes an object name"}, BadLine{"walk A B", "takes an object name"},
                      BadLine{"walk A near -1", "'near' takes a number"},
                      BadLine{"walk A timeout soon", "'timeout' takes a number of seconds"},
                      BadLine{"tap", "takes one text"}, BadLine{"choose \"\"", "takes one text"},
                      BadLine{"wait", "'wait' takes"}, BadLine{"wait -3", "'wait' takes"},
                      BadLine{"wait quest Reciclagem done", "unknown state 'done'"},
                      BadLine{"wait quest Reciclagem entry 0 active", "entry '0'"},
                      BadLine{"expect save x has A", "save slot 'x'"}, BadLine{"expect save 0 holds A", "'has TEXT'"},
                      BadLine{"expect money", "'expect' takes"}, BadLine{"play well", "cannot be read"},
                      BadLine{"joystick 2 0", "within -1..1"}, BadLine{"tap \"open", "not closed"}, BadLine{"quit now", "'quit' takes nothing"},
                      BadLine{"keep", "'keep' takes a part"}));

}  // namespace
}  // namespace cid::test
