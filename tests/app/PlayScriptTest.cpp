// ./play's choice of the executable's arguments: headless only where there is no
// display and no mode of the executable's own was asked for.

#include <array>
#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

struct PlayCase {
    const char* display;  // empty: none
    // Pasted unquoted into the command, so bash splits it at spaces: "--frames 5" reaches
    // cid_play_args as two words.
    const char* args;
    const char* expected;  // the arguments passed on, one per line
};

// Sources tools/bootstrap.sh in a fresh bash, calls cid_play_args there and returns what it prints
// on standard output. The result is empty too when the pipe cannot be opened.
std::string PlayArgs(const PlayCase& c) {
    // Both display variables of the machine running the test are removed first, so only the case's
    // own DISPLAY counts: ":9" gives "env -u DISPLAY -u WAYLAND_DISPLAY DISPLAY=:9 bash ...".
    const std::string command =
        fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY {} bash -c 'source \"{}/tools/bootstrap.sh\"; cid_play_args {}'",
                    *c.display ? fmt::format("DISPLAY={}", c.display) : "", CID_SOURCE_DIR, c.args);
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    pclose(pipe);
    return out;
}

class PlayScript : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayScript, PassesTheArguments) { EXPECT_EQ(PlayArgs(GetParam()), GetParam().expected); }

// "save" passes through untouched as the first word, but as the value of --scene it does not count
// as a command, so that case still gets --headless.
INSTANTIATE_TEST_SUITE_P(
    Args, PlayScript,
    ::testing::Values(PlayCase{"", "", "--headless\n"},
                      PlayCase{"", "--scene Playground", "--headless\n--scene\nPlayground\n"},
                      PlayCase{"", "--screenshot shot.png --scene Playground", "--screenshot\nshot.png\n--scene\nPlayground\n"},
                      PlayCase{"", "--bench-frames 100", "--bench-frames\n100\n"},
                      PlayCase{"", "--validate", "--validate\n"},
                      PlayCase{"", "--headless --frames 5", "--headless\n--frames\n5\n"},
                      PlayCase{"", "save show f.xml", "save\nshow\nf.xml\n"},
                      PlayCase{"", "--scene save", "--headless\n--scene\nsave\n"},
                      PlayCase{":9", "--scene Playground", "--scene\nPlayground\n"},
                      PlayCase{":9", "", ""}));

}  // namespace
