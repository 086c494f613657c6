// `cidadela --validate` reads every picture file and holds every image's sprite to
// the pictures there; and the game's own content names no picture it lacks.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StoryFixture.h"
#include "app/checks/PictureCheck.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

// Creates the missing parent folders first, since an output stream does not make them. The stream
// is a temporary, so the text is flushed and the file closed before the function returns, ready
// for the check to read.
void Write(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Puts one good picture, one broken picture and one empty PNG in a scratch folder and loads a
// scene whose images name them, or nothing, or a wrongly cased name. Problems inside picture files
// come first, then those of the sprites.
TEST(PictureCheck, BadPicturesAndSpritesNamingNoPictureAreToldWithFileAndLine) {
    ScratchDir dir;
    Write(dir / "pictures/Moeda.yaml", "size: [32, 32]\nlayers:\n  - {shape: Circle, center: [16, 16], radius: 9, "
                                       "fill: \"#FFC107\"}\n");
    // The circle lacks both a radius and a fill, and each gives its own message at the same line,
    // so one layer accounts for two of the three texts.
    Write(dir / "pictures/Quebrada.yaml", "size: [32, 32]\nlayers:\n  - {shape: Circle, center: [16, 16]}\n");
    Write(dir / "pictures/Foto.png", "");
    ContentLibrary library;
    ASSERT_TRUE(library.LoadString(R"(scene: Tela
objects:
  - name: Canvas
    components:
      - type: Canvas
    children:
      - name: Boa
        components:
          - {type: Image, sprite: Moeda}
      - name: Foto
        components:
          - {type: Image, sprite: Foto}
      - name: Sem nome
        components:
          - {type: Image}
      - name: Errada
        components:
          - type: Image
            sprite: moeda
)",
                                   "tela.yaml")
                    .empty());
    const auto texts = StoryFixture::Texts(PictureCheck::Check(library, dir.Path()));
    // Stops the test on a wrong count, because the lines below index the vector up to 2.
    ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("Quebrada.yaml:3: layers[0]: radius: a Circle needs a radius above 0"),
              std::string::npos)
        << texts[0];
    EXPECT_NE(texts[1].find("Quebrada.yaml:3: layers[0]: the Circle draws nothing"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "tela.yaml:19: sprite: no picture \"moeda\" in the pictures folder (it has \"Moeda\")");
}

TEST(PictureCheck, TheGamesContentHasEveryPictureItNames) {
    ContentLibrary library;
    ASSERT_TRUE(library.LoadDirectory(CID_CONTENT_DIR).empty());
    EXPECT_EQ(StoryFixture::Texts(PictureCheck::Check(library, CID_CONTENT_DIR)), std::vector<std::string>{});
}

}  // namespace
}  // namespace cid::test
