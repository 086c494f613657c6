// `cidadela --validate` and the objects behaviours look up: each scene of the build is
// checked for them, with the line of the component that looks, as an error when the
// behaviour cannot do without it and as a warning when the game goes on.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/AppProcess.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

TEST(ValidateCollaborators, ASceneLackingADeclaredCollaboratorIsReportedAtTheLineThatLooks) {
    const ScratchDir home;
    const std::filesystem::path dir = home / "content";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "build.yaml") << "scenes: [Praça, Rua]\n";
    // No "Command Buttons", and an avatar without a status display to show its statistics.
    std::ofstream(dir / "scenes" / "Praça.yaml") << R"(scene: Praça
objects:
  - name: Lixeira
    components:
      - type: ActionZone
  - name: Avatar
    tag: Player
    components:
      - type: PlayerManagerScript
  - name: Command Buttons
    children:
      - name: Not The Bar
        components:
          - type: ButtonsManager
)";
    // The avatar comes from a template the spawner refers to; the bar is there.
    std::ofstream(dir / "templates" / "Avatar.yaml") << R"(template: Avatar
tag: Player
components:
  - type: PlayerManagerScript
)";
    std::ofstream(dir / "scenes" / "Rua.yaml") << R"(scene: Rua
objects:
  - name: Player Spawner
    components:
      - type: PlayerSpawnerScript
        playerMale: Avatar
        playerFemale: Avatar
  - name: Main Canvas
    components:
      - type: UIPlayerValues
  - name: Command Buttons
    components:
      - type: ButtonsManager
  - name: Banco
    components:
      - type: ActionZone
)";
    const AppRun r = RunApp(home.Path(), "--validate --content '" + dir.string() + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    // An object by that name without the component is no bar.
    EXPECT_NE(r.out.find("Praça.yaml:5: ActionZone.buttonsManager looks for an object with a ButtonsManager named "
                         "\"Command Buttons\", which scene \"Praça\" does not have\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Praça.yaml:9: warning: PlayerManagerScript.uiPlayer looks for an object with a "
                         "UIPlayerValues named \"Main Canvas\""),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("scene \"Rua\" does not have\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("playerManager"), std::string::npos) << "both scenes have an avatar\n" << r.out;
    EXPECT_EQ(r.out.find("content is valid"), std::string::npos) << r.out;
}

TEST(ValidateCollaborators, TheGamesScenesProvideEveryRequiredCollaborator) {
    const ScratchDir home;
    const AppRun r = RunApp(home.Path(), std::string("--validate --content '") + CID_CONTENT_DIR + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("looks for"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace cid::test
