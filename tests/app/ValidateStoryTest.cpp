// `cidadela --validate` holds the story together: scene changes, conversations, quest
// entries, script functions, level bars and coins are checked across the build, each
// problem at its file and line.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ValidateCommand.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

// Builds a two-scene content folder with one story fault of each kind, runs the validate command
// on it and searches the printed report for every fault. Some faults sit in one file, such as the
// door to a scene outside the build. The level bars and the coins are sound within their own scene
// and clash only when Rua and Casa are compared. Rua comes first in the build list, so its bar and
// its coin are the ones Casa is held against.
TEST(ValidateStory, EachKindOfStoryFaultFailsTheContentAtItsLine) {
    const ScratchDir home;
    const std::filesystem::path dir = home / "content";
    std::filesystem::create_directories(dir / "dialogue");
    std::ofstream(dir / "build.yaml") << "scenes: [Rua, Casa]\n";
    std::ofstream(dir / "Rua.yaml") << R"(scene: Rua
objects:
  - name: Tia
    components:
      - {type: ConversationStarter, conversation: Tia Mei}
  - name: Porta
    components:
      - {type: ChangeSceneScript, name: Escola}
  - name: Tela
    components:
      - {type: UIPlayerValues, playerLevelProgress: [Barra]}
  - name: Barra
    components:
      - {type: Slider, maxValue: 10}
  - {name: Moeda (1), components: [{type: DestroyOnTrigger}]}
)";
    // Vizinha's starter brings her conversation into this scene, and no behaviour here registers
    // addPoints, so the fault lies in the database file but names Casa.
    std::ofstream(dir / "Casa.yaml") << R"(scene: Casa
objects:
  - name: Tela
    components:
      - {type: UIPlayerValues, playerLevelProgress: [Barra]}
  - name: Barra
    components:
      - {type: Slider, maxValue: 12}
  - name: Vizinha
    components:
      - {type: ConversationStarter, conversation: Vizinha}
  - name: Cama
    components:
      - {type: ScriptedActionComponent, luaScript: 'Quest["Boas vindas "].Entry[3] = "active"'}
  - {name: Moeda (1), components: [{type: DestroyOnTrigger}]}
)";
    // The quest has two entries, so Entry[3] in Cama's script is one past the last. Both places
    // spell the title with its trailing space, which lets the lookup get as far as the entry.
    std::ofstream(dir / "dialogue" / "database.yaml") << R"(actors: { Player: , Vizinha: }
quests:
  - title: "Boas vindas "
    entries: [{description: Fale com a tia}, {description: Vá para casa}]
conversations:
  - id: 1
    title: Vizinha
    nodes:
      - {id: 0, speaker: Vizinha, text: Oi!, script: addPoints(1)}
)";
    std::ostringstream out;
    EXPECT_EQ(ValidateCommand(dir, out), 1);
    const std::string text = out.str();
    const std::string rua = (dir / "Rua.yaml").string(), casa = (dir / "Casa.yaml").string(),
                      db = (dir / "dialogue" / "database.yaml").string();
    // Each text is searched for on its own, so neither the order of the report nor the tail of a
    // message matters.
    for (const std::string& expected : {
             rua + ":5: ConversationStarter.conversation names 'Tia Mei', which is not a conversation of ",
             rua + ":8: ChangeSceneScript.name: scene \"Escola\" is not in the build list (Rua, Casa)",
             casa + ":14: quest 'Boas vindas ' has no entry 3 (it has 2)",
             db + ":9: conversation 'Vizinha' calls addPoints, which nothing registers in scene \"Casa\"",
             casa + ":8: level bar \"Barra\" of scene \"Casa\" holds 12 steps, but \"Barra\" of scene \"Rua\"",
             casa + ":15: coin number 1 of \"Moeda (1)\" is also the number of \"Moeda (1)\" in scene \"Rua\"",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
}

}  // namespace
}  // namespace cid::test
