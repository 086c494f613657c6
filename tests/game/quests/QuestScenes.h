#pragma once
// Scene text for the quest, zone and scene-change tests: a scene from its object lines,
// and the Dialogue Manager that reads the harness's database.

#include <string>
#include <string_view>

namespace cid::test {

inline constexpr const char* kDialogueManager = R"(
  - name: Dialogue Manager
    components:
      - type: DialogueManager
)";

inline std::string SceneText(std::string_view name, std::string_view objects) {
    return "scene: " + std::string(name) + "\nobjects:\n" + std::string(objects);
}

}  // namespace cid::test
