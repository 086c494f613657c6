#pragma once
// A scene for the quest-state manager tests: a Dialogue Manager with every quest of the
// game (all unassigned) and the counters the managers read, a minimap that makes an
// icon for each objective, and the objects the manager under test names. The tests
// call UpdateState themselves, so no tracker is in the scene.

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/map/MinimapIconScript.h"
#include "game/quests/QuestScenes.h"
#include "platform/dialogue/Dialogue.h"
#include "support/GameHarness.h"

namespace cid::test {

inline constexpr const char* kQuestDatabase = R"(
items:
  Senhor Almofadinhas:
    State: false
variables:
  Buracos: 0
  Documentos: 0
  Lixos: 0
  Sucata: 0
  Documentos_Perdidos: 0
  Entulhos: 0
quests:
  - title: "Boas vindas "
    entries: [{description: "1"}, {description: "2"}, {description: "3"}, {description: "4"}, {description: "5"}, {description: "6"}, {description: "7"}]
  - title: Bom vizinho
    entries: [{description: "1"}, {description: "2"}]
  - title: "Tapa-buracos Parte I: Resgate"
    entries: [{description: "1"}, {description: "2"}, {description: "3"}, {description: "4"}]
  - title: "Tapa-buracos Parte II: Denúncia"
    entries: [{description: "1"}, {description: "2"}, {description: "3"}, {description: "4"}]
  - title: Salva Vidas
    entries: [{description: "1"}, {description: "2"}, {description: "3"}, {description: "4"}, {description: "5"}, {description: "6"}, {description: "7"}]
  - title: Primeiro dia de aula
    entries: [{description: "1"}, {description: "2"}, {description: "3"}, {description: "4"}, {description: "5"}, {description: "6"}]
  - title: Herói Social
    entries: [{description: "1"}, {description: "2"}]
  - title: Problemas na Caixa Dagua
    entries: [{description: "1"}, {description: "2"}]
  - title: Reciclagem
    entries: [{description: "1"}]
  - title: Achados e Perdidos
    entries: [{description: "1"}]
  - title: Entulhos na Praça
    entries: [{description: "1"}]
  - title: Fotografo
    entries: [{description: "1"}]
)";

inline constexpr const char* kIconTemplate = "template: Icone\n";

inline constexpr const char* kMinimapObject = R"(
  - name: Minimap
    components:
      - type: MinimapIconScript
        primaryIconTemplate: Icone
        secundaryIconTemplate: Icone
        chatIconTemplate: Icone
)";

// One row of a manager's table: the quest reported, what the journal holds first, and
// what the scene shows after: "Name=Tag", "Name=on" or "Name=off".
struct ManagerCase {
    std::string title;
    int entry;
    std::vector<std::pair<std::string, double>> variables;
    std::vector<std::string> succeeded;
    std::vector<std::string> expect;
};

inline std::ostream& operator<<(std::ostream& out, const ManagerCase& c) {
    out << '"' << c.title << "\" entry " << c.entry;
    for (const auto& [name, value] : c.variables) out << ", " << name << " = " << value;
    for (const std::string& s : c.succeeded) out << ", \"" << s << "\" succeeded";
    return out;
}

class QuestManagerScene : public GameHarness {
public:
    // The scene "Cena": the shared objects, then `objects`.
    void Start(std::string_view objects) {
        Database(kQuestDatabase);
        ASSERT_TRUE(Template(kIconTemplate));
        ASSERT_TRUE(Scene(SceneText("Cena", std::string(kDialogueManager) + kMinimapObject + std::string(objects))));
        Frames(1);
    }

    // Any object of the scene by name, active or not.
    GameObject* Any(std::string_view name) {
        for (GameObject* root : world().roots())
            if (GameObject* o = Search(*root, name)) return o;
        ADD_FAILURE() << "no object is named \"" << name << "\"";
        return nullptr;
    }

    // Sets the journal as the case says, reports, and checks every expectation.
    template <typename Manager>
    void Run(const ManagerCase& c) {
        for (const auto& [name, value] : c.variables) Dialogue::SetVariable(name, value);
        for (const std::string& title : c.succeeded) Dialogue::SetQuestState(title, QuestState::Success);
        auto* manager = world().FindObjectOfType<Manager>();
        ASSERT_NE(manager, nullptr);
        manager->UpdateState(c.title, c.entry);
        for (const std::string& e : c.expect) {
            const std::size_t eq = e.find('=');
            GameObject* o = Any(e.substr(0, eq));
            if (!o) continue;
            const std::string want = e.substr(eq + 1);
            if (want == "on" || want == "off")
                EXPECT_EQ(o->activeSelf(), want == "on") << c << ": " << e;
            else
                EXPECT_EQ(o->tag(), want) << c << ": " << e;
        }
    }

    // The minimap's icons of one kind match the objects tagged for it.
    void ExpectIconsFollowTags() {
        auto* map = world().Find("Minimap")->GetComponent<MinimapIconScript>();
        std::vector<GameObject*> tagged;
        world().FindGameObjectsWithTag("PrimaryObjective", tagged);
        EXPECT_EQ(map->objectives.size(), tagged.size());
        tagged.clear();
        world().FindGameObjectsWithTag("SecundaryObjective", tagged);
        EXPECT_EQ(map->secundaries.size(), tagged.size());
    }

private:
    static GameObject* Search(GameObject& o, std::string_view name) {
        if (o.name() == name && !o.destroyed()) return &o;
        for (Transform* child : o.transform().children())
            if (GameObject* found = Search(child->gameObject(), name)) return found;
        return nullptr;
    }
};

}  // namespace cid::test
