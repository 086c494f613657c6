// The desktop front end, run as the player's executable would be: offscreen pictures
// of the test scenes, read back and looked at.

#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/ScratchDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

const fs::path kScenes = fs::path(CID_TEST_DATA_DIR) / "app" / "content";
constexpr int kNoGraphics = 3;  // the executable's exit code when it cannot draw at all
constexpr const char* kNoGraphicsNote = "neither a display nor offscreen OpenGL (EGL) here: ";

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
    float Luma(int x, int y) const {
        const unsigned char* p = At(x, y);
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
};

Picture Load(const fs::path& file) {
    Picture out;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return out;
    out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(data);
    return out;
}

// In a folder of this test process's own, removed when it ends: other test runs on the
// machine would otherwise write the same files at the same time.
fs::path Scratch(const std::string& name) {
    static const cid::test::ScratchDir dir;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return dir / (std::string(test->test_suite_name()) + "." + test->name() + "." + name);
}

// Runs the executable without any display, so it draws offscreen as in CI, with
// `environment` as extra VARIABLE=value settings; returns its exit code and leaves
// what it printed in `output`. Under the leak checker the child does not check for
// leaks: Mesa's EGL leaves a few blocks behind when its display is terminated, in a
// driver it has already unloaded, so they cannot be told from ours.
int RunApp(const std::string& arguments, std::string& output, const std::string& environment = "") {
    const fs::path log = Scratch("log");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                                ":detect_leaks=0' " + environment + " '" CID_APP_PATH "' " + arguments + " > '" +
                                log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Draws a scene of the test content and reads the picture back; nothing when this
// machine cannot draw at all (`output` says why).
std::optional<Picture> Shoot(const std::string& scene, const std::string& size, std::string& output,
                             const std::string& extra = "") {
    const fs::path file = Scratch(scene + ".png");
    fs::remove(file);
    const int code = RunApp("--content '" + kScenes.string() + "' --scene " + scene + " --size " + size +
                                " --screenshot '" + file.string() + "' " + extra,
                            output);
    if (code == kNoGraphics) return std::nullopt;
    EXPECT_EQ(code, 0) << output;
    return Load(file);
}

struct Ink {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    int pixels = 0;
    int width() const { return right - left + 1; }
};

// The bright pixels of rows [from, to).
Ink InkIn(const Picture& p, int from, int to) {
    Ink ink;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.Luma(x, y) < 128) continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y - from);
            ink.bottom = std::max(ink.bottom, y - from);
        }
    return ink;
}

// How far the pixels' brightness spreads around its mean, and how many colours (to
// 5 bits a channel) the picture has.
struct Variety {
    double spread = 0;
    std::size_t colours = 0;
};

Variety VarietyOf(const Picture& p) {
    double sum = 0, squares = 0;
    std::set<int> colours;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double l = p.Luma(x, y);
            sum += l;
            squares += l * l;
            const unsigned char* c = p.At(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    const double n = static_cast<double>(p.width) * p.height;
    return {std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))), colours.size()};
}

TEST(ScreenshotTest, ShowcaseIsDrawnWithWorldInterfaceAndMinimap) {
    std::string output;
    const std::optional<Picture> shot = Shoot("Showcase", "640x360", output);
    if (!shot) GTEST_SKIP() << kNoGraphicsNote << output;
    const Picture& picture = *shot;
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    const Variety variety = VarietyOf(picture);
    EXPECT_GT(variety.spread, 25) << "the picture is nearly one colour";
    EXPECT_GT(variety.colours, 200u) << "lighting and text should give many shades";

    // The minimap is a raw image of what the map camera drew: the lawn seen from above,
    // not the white of a picture that was never drawn.
    const unsigned char* lawn = picture.At(550, 270);
    EXPECT_GT(lawn[1], lawn[0] + 20);
    EXPECT_GT(lawn[1], lawn[2] + 20);
    EXPECT_LT(lawn[0], 200);
}

TEST(ScreenshotTest, EmojiAreDrawnInTheirOwnColoursBesideTheLetters) {
    std::string output;
    const std::optional<Picture> shot = Shoot("Emoji", "640x120", output);
    if (!shot) GTEST_SKIP() << kNoGraphicsNote << output;
    const Picture& picture = *shot;
    ASSERT_EQ(picture.width, 640);
    // In each half: blue letters, and warm pixels (gold, red, yellow) that only the
    // emoji's own colours can give, not the text's blue.
    for (int half = 0; half < 2; ++half) {
        int blue = 0, warm = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = half * 320; x < half * 320 + 320; ++x) {
                const unsigned char* p = picture.At(x, y);
                if (p[2] > 200 && p[0] < 100) ++blue;
                if (p[0] > 150 && p[0] > p[2] + 60) ++warm;
            }
        EXPECT_GT(blue, 200) << "half " << half << ": the letters are not drawn";
        EXPECT_GT(warm, 150) << "half " << half << ": the emoji are not drawn in their colours";
    }
}

TEST(ScreenshotTest, AnOutlinedTextShowsOnItsOwnColour) {
    std::string output;
    const std::optional<Picture> shot = Shoot("Outline", "640x120", output);
    if (!shot) GTEST_SKIP() << kNoGraphicsNote << output;
    const Picture& picture = *shot;
    ASSERT_EQ(picture.width, 640);
    int dark = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) dark += picture.Luma(x, y) < 96;
    // About as many as the letters' edges: a rim all round them.
    EXPECT_GT(dark, 1500) << "the white letters have no rim on the white ground";
    EXPECT_GT(picture.Luma(2, 2), 250) << "the rim spread beyond the letters";
}

TEST(ScreenshotTest, AccentedLettersKeepTheirMarks) {
    // The upper row is "ÃÕÇÉÊ ãõçéêáíóúà", the lower the same letters bare, both
    // centred in their halves at the same size.
    std::string output;
    const std::optional<Picture> shot = Shoot("Accents", "640x240", output);
    if (!shot) GTEST_SKIP() << kNoGraphicsNote << output;
    const Picture& picture = *shot;
    ASSERT_EQ(picture.width, 640);
    const Ink accented = InkIn(picture, 0, 120), bare = InkIn(picture, 120, 240);
    ASSERT_GT(bare.pixels, 500) << "the bare letters are not drawn";
    ASSERT_GT(accented.pixels, 500) << "the accented letters are not drawn";
    // Marks over the capitals reach above anything bare; the cedillas below the baseline.
    EXPECT_LT(accented.top, bare.top - 4);
    EXPECT_GT(accented.bottom, bare.bottom + 4);
    EXPECT_GT(accented.pixels, bare.pixels);
    // One glyph per letter: decoding the UTF-8 byte by byte would double the width.
    EXPECT_NEAR(accented.width(), bare.width(), bare.width() * 0.1);
}

// Pixels of the grey ground (not the red post, not the sky) darker than most of it.
int ShadedGround(const Picture& p) {
    const float lit = p.Luma(p.width - 4, p.height - 4);  // near ground, away from the shadow
    int shaded = 0;
    for (int y = p.height / 3; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.At(x, y);
            if (c[2] + 8 >= c[0] && p.Luma(x, y) < 0.75f * lit) ++shaded;
        }
    return shaded;
}

TEST(ScreenshotTest, ThePostCastsAShadowUnlessQualityIsLow) {
    std::string output;
    const std::optional<Picture> high = Shoot("Shadows", "320x180", output);
    if (!high) GTEST_SKIP() << kNoGraphicsNote << output;
    const std::optional<Picture> low = Shoot("Shadows", "320x180", output, "--quality 1");
    ASSERT_TRUE(low);
    const int area = high->width * high->height;
    EXPECT_GT(ShadedGround(*high), area / 200) << "no shadow on the ground";
    EXPECT_LT(ShadedGround(*low), area / 1000) << "a shadow at the settings' BAIXO";
    // The sky above the ground: paler at the horizon than higher up.
    const unsigned char* top = high->At(high->width / 2, 0);
    EXPECT_GT(top[2], top[0]);
}

TEST(ScreenshotTest, ALampLightsAPoolOnTheGroundBelowIt) {
    std::string output;
    const std::optional<Picture> shot = Shoot("Lamp", "320x180", output);
    if (!shot) GTEST_SKIP() << kNoGraphicsNote << output;
    // The camera looks at the ground point below the lamp, in the middle of the picture.
    const float below = shot->Luma(shot->width / 2, shot->height / 2);
    const float aside = shot->Luma(shot->width / 10, shot->height / 2);
    EXPECT_GT(below, aside + 40) << below << " under the lamp, " << aside << " beside it";
}

TEST(ScreenshotTest, GamesFirstSceneIsNotBlank) {
    // The game's own content and its first scene, the one ./play opens.
    const fs::path file = Scratch("default.png");
    std::string output;
    const int code = RunApp("--size 480x270 --screenshot '" + file.string() + "'", output);
    if (code == kNoGraphics) GTEST_SKIP() << kNoGraphicsNote << output;
    ASSERT_EQ(code, 0) << output;
    const Picture picture = Load(file);
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 270);
    const Variety variety = VarietyOf(picture);
    EXPECT_GT(variety.spread, 10) << "the picture is nearly one colour";
    EXPECT_GT(variety.colours, 50u);
}

TEST(ScreenshotTest, BadSizeIsRefused) {
    std::string output;
    EXPECT_NE(RunApp("--size 12 --screenshot '" + Scratch("bad.png").string() + "'", output), 0);
    EXPECT_NE(output.find("WIDTHxHEIGHT"), std::string::npos) << output;
}

TEST(DesktopBenchTest, PrintsFrameTimePercentilesAndShares) {
    std::string output;
    const int code =
        RunApp("--content '" + kScenes.string() + "' --scene Showcase --size 320x180 --bench-frames 5", output);
    if (code == kNoGraphics) GTEST_SKIP() << kNoGraphicsNote << output;
    ASSERT_EQ(code, 0) << output;
    for (const char* part : {"median", "95th percentile", "99th percentile", "game logic", "physics", "drawing", "waiting"})
        EXPECT_NE(output.find(part), std::string::npos) << part << " missing from:\n" << output;
}

TEST(DesktopWindowTest, PlaysAScriptedSessionWithSoundAndClicks) {
    // SDL's own offscreen window and silent sound device stand in for a desktop's, so
    // the window, the mixer and the input path run here as they would for a player.
    std::string output;
    const int code =
        RunApp("--content '" + kScenes.string() + "' --scene Showcase --size 640x360 --frames 70 --input '" +
                   (fs::path(CID_TEST_DATA_DIR) / "app" / "play.input").string() + "'",
               output, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    if (code == kNoGraphics) GTEST_SKIP() << "SDL has no offscreen window with OpenGL here: " << output;
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("no sound device"), std::string::npos) << output;
    // Every scripted tap reached the element it named (the greyed button takes its tap too).
    EXPECT_EQ(output.find("reached"), std::string::npos) << output;
}

}  // namespace
