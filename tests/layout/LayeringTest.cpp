// The source tree keeps its layers: no folder includes a folder that includes it back
// (core at the bottom, the game above the runtime), and game code reaches none of the
// libraries behind the runtime, not even through a runtime header. The build fences
// Bullet and Lua too (their include paths are private to the runtime); yaml-cpp,
// pugixml, eSpeak NG, FreeType, HarfBuzz, SDL and GL headers sit on the system path, so this check is what keeps
// them out of the game.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/SourceTree.h"

namespace cid::layout {
namespace {

const std::vector<std::string> kRuntimeLibraries = {
    "yaml-cpp/", "pugixml", "lua", "lauxlib", "lualib", "bt", "Bullet", "LinearMath/",
    "SDL", "GL/", "GLES", "EGL/", "KHR/", "epoxy/", "stb/", "libav", "libsw", "espeak", "ft2build", "freetype",
    "hb.h", "hb-",
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

TEST(Layering, FolderIncludesFormNoCycle) {
    const SourceTree tree(std::filesystem::path(CID_SOURCE_DIR) / "src");
    const std::vector<std::string> cycle = tree.FolderCycle();
    EXPECT_TRUE(cycle.empty()) << "folders include each other in a loop:\n" << Lines(cycle);
}

TEST(Layering, GameCodeReachesNoLibraryBehindTheRuntime) {
    const SourceTree tree(std::filesystem::path(CID_SOURCE_DIR) / "src");
    const std::vector<std::string> reached = tree.ReachedHeaders("game", kRuntimeLibraries);
    EXPECT_TRUE(reached.empty()) << "game code reaches a library the runtime keeps to itself:\n" << Lines(reached);
}

// The checks themselves, on a small tree written for the purpose.
class LayeringCheck : public testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("cid_layering_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    std::filesystem::path root_;
};

TEST_F(LayeringCheck, FindsAFolderLoopAndNamesTheLines) {
    Write("platform/core/World.h", "#include \"platform/physics/Body.h\"\n");
    Write("platform/physics/Body.h", "#include <vector>\n#include \"platform/core/Handle.h\"\n");
    Write("platform/core/Handle.h", "");
    const std::vector<std::string> cycle = SourceTree(root_).FolderCycle();
    ASSERT_EQ(cycle.size(), 2u);
    EXPECT_EQ(cycle[0], "platform/core -> platform/physics (platform/core/World.h includes platform/physics/Body.h)");
    EXPECT_EQ(cycle[1], "platform/physics -> platform/core (platform/physics/Body.h includes platform/core/Handle.h)");
}

TEST_F(LayeringCheck, AcceptsLayersThatOnlyLookDown) {
    Write("game/zones/Zone.cpp", "#include \"platform/physics/Body.h\"\n#include \"game/player/Player.h\"\n");
    Write("game/player/Player.h", "#include \"platform/core/Handle.h\"\n");
    Write("platform/physics/Body.h", "#include \"platform/core/Handle.h\"\n");
    Write("platform/core/Handle.h", "#include <cstdint>\n");
    EXPECT_TRUE(SourceTree(root_).FolderCycle().empty());
}

TEST_F(LayeringCheck, FollowsRuntimeHeadersToALibrary) {
    Write("game/save/Saver.cpp", "#include \"platform/xml/Record.h\"\n");
    Write("platform/xml/Record.h", "#include \"platform/xml/Node.h\"\n");
    Write("platform/xml/Node.h", "#include <pugixml.hpp>\n");
    Write("platform/xml/Node.cpp", "#include <yaml-cpp/yaml.h>\n");  // reached by nobody in the game
    const std::vector<std::string> reached = SourceTree(root_).ReachedHeaders("game", kRuntimeLibraries);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0], "game/save/Saver.cpp -> platform/xml/Record.h -> platform/xml/Node.h -> <pugixml.hpp>");
}

}  // namespace
}  // namespace cid::layout
