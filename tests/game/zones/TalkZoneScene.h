#pragma once
// The scene around the conversation, door and photo zone tests: the command-button bar
// with its "chat", "open" and "camera" buttons, an "Audio Manager" without sounds (so
// every sound asked for shows in the log), a Dialogue Manager, and an avatar ball that
// walks to where a test sends it.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/quests/QuestScenes.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace cid::test {

inline constexpr const char* kTalkZoneObjects = R"(
  - name: Command Buttons
    components:
      - type: ButtonsManager
        chatButton: Chat Button
        openButton: Open Button
        cameraButton: Camera Button
        buttonSlot1: Bar/Button Slot 1
        buttonSlot2: Bar/Button Slot 2
  - name: Bar
    children:
      - name: Button Slot 1
        active: false
      - name: Button Slot 2
        active: false
  - name: Audio Manager
    components:
      - type: AudioManager
  - name: PlayerChar
    tag: Player
    position: [-20, 0, 0]
    components:
      - type: Rigidbody
      - type: SphereCollider
        radius: 0.25
      - type: PlayerManagerScript
)";

class TalkZoneScene : public GameHarness {
public:
    // The scene "Zonas": the shared objects, then `objects`.
    void Start(std::string_view objects, std::string_view database = "quests: []\n") {
        Database(database);
        for (const char* button : {"Chat Button", "Open Button", "Camera Button"})
            ASSERT_TRUE(Template(std::string("template: ") + button + "\ncomponents:\n  - type: Button\n"));
        ASSERT_TRUE(Scene(SceneText("Zonas", std::string(kDialogueManager) + kTalkZoneObjects + std::string(objects))));
        avatar = Handle<GameObject>(world().Find("PlayerChar"));
        Frames(1);
    }

    // Moves the avatar and runs frames until the physics has seen it there.
    void WalkTo(const glm::vec3& at) {
        avatar->GetComponent<Rigidbody>()->MovePosition(at);
        Frames(3);
    }

    // The live button shown in the first slot, or null.
    Button* Shown() {
        GameObject* bar = world().Find("Bar");
        for (Transform* child : bar->transform().Find("Button Slot 1")->children())
            if (!child->gameObject().destroyed())
                if (auto* b = child->gameObject().GetComponent<Button>()) return b;
        return nullptr;
    }

    Handle<GameObject> avatar;
};

}  // namespace cid::test
