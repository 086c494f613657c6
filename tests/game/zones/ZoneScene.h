#pragma once
// A small scene for the zone tests: the command-button bar with its two slots and
// button templates, an "Audio Manager" without sounds (so every sound it is asked
// for shows in the log), and an avatar ball that walks along x.

#include <string>

#include <gtest/gtest.h>

#include "game/player/PlayerManagerScript.h"
#include "game/zones/ActionZone.h"
#include "game/zones/ButtonsManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace cid::test {

inline constexpr const char* kActionButtonTemplate = R"(template: Action Button
components:
  - type: Button
)";

inline constexpr const char* kChatButtonTemplate = R"(template: Chat Button
components:
  - type: Button
)";

inline constexpr const char* kBarScene = R"(scene: Zonas
objects:
  - name: Command Buttons
    components:
      - type: ButtonsManager
        actionButton: Action Button
        chatButton: Chat Button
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
)";

class ZoneScene : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(Template(kActionButtonTemplate));
        ASSERT_TRUE(Template(kChatButtonTemplate));
        ASSERT_TRUE(Build(kBarScene));
        bar = world().Find("Command Buttons")->GetComponent<ButtonsManager>();
        slot1 = Handle<GameObject>(world().Find("Bar")->transform().Find("Button Slot 1")->gameObject());
        slot2 = Handle<GameObject>(world().Find("Bar")->transform().Find("Button Slot 2")->gameObject());
    }

    // A trigger box 2 units wide centred on x.
    ActionZone& AddZone(const std::string& name, float x) {
        GameObject& o = world().CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(glm::vec3(2));
        box.SetIsTrigger(true);
        return o.AddComponent<ActionZone>();
    }

    // The avatar: a ball of radius 0.25 tagged "Player" with the statistics behaviour,
    // standing far from every zone.
    GameObject& AddAvatar(float x = -10) {
        GameObject& o = world().CreateObject("PlayerChar");
        o.SetTag("Player");
        o.transform().SetPosition({x, 0, 0});
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>().SetRadius(0.25f);
        o.AddComponent<PlayerManagerScript>();
        avatar = Handle<GameObject>(o);
        return o;
    }

    // Moves the avatar and runs frames until the physics has seen it there and the
    // frame's removals are done.
    void WalkTo(float x) {
        avatar->GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        Frames(3);
    }

    // The live button shown in a slot, or null.
    Button* Shown(GameObject& slot) const {
        for (Transform* child : slot.transform().children())
            if (!child->gameObject().destroyed())
                if (auto* b = child->gameObject().GetComponent<Button>()) return b;
        return nullptr;
    }

    ButtonsManager* bar = nullptr;
    Handle<GameObject> slot1, slot2;
    Handle<GameObject> avatar;
};

}  // namespace cid::test
