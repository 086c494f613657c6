// The window on a machine without a sound device: the player reads one clear line of
// ours about the silence, not the sound library's own complaints.

#include <string>

#include <gtest/gtest.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

TEST(WindowSoundTest, NoSoundDeviceGivesOnlyOurLine) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    const ScratchDir home;
    const AppRun r = RunApp(home.Path(), "--frames 3 --size 640x360", {.size = "640x360"});
    if (r.NoWindow()) GTEST_SKIP() << "no OpenGL 3.3 under Xvfb: " << r.out;
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("ALSA lib"), std::string::npos) << r.out;
    // With a device there is nothing to say; without one, a single line says so.
    const auto silent = r.out.find("no sound device");
    if (silent != std::string::npos) {
        EXPECT_EQ(r.out.find('\n'), r.out.find('\n', silent)) << r.out;
    }
}

}  // namespace
}  // namespace cid::test
