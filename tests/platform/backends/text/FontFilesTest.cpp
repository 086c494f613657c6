// The font files are found by one lookup: a folder of the files themselves or the
// system's font root, and a missing file says which one and what to install.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/backends/text/FontFiles.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

TEST(FontFiles, FindsAFileInAFlatFolderOrUnderItsPackagesFolder) {
    const ScratchDir scratch;
    const std::filesystem::path root = scratch.Path();
    std::filesystem::create_directories(root / "own");
    std::filesystem::create_directories(root / "system/truetype/comfortaa");
    std::ofstream(root / "own/Andika-Regular.ttf") << "x";
    std::ofstream(root / "system/truetype/comfortaa/Comfortaa-Bold.ttf") << "x";
    const std::string own = (root / "own").string(), system = (root / "system").string();
    std::string error;
    EXPECT_EQ(FontFiles::FindIn(FontFile::Reading, {own, system}, error), root / "own/Andika-Regular.ttf");
    EXPECT_EQ(FontFiles::FindIn(FontFile::Title, {own, system}, error),
              root / "system/truetype/comfortaa/Comfortaa-Bold.ttf");

    EXPECT_FALSE(FontFiles::FindIn(FontFile::Emoji, {own, system}, error));
    EXPECT_NE(error.find("NotoColorEmoji.ttf not found"), std::string::npos) << error;
    EXPECT_NE(error.find(own), std::string::npos) << error;
    EXPECT_NE(error.find("install the Debian package fonts-noto-color-emoji"), std::string::npos) << error;
}

}  // namespace
}  // namespace cid::test
