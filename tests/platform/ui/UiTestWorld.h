#pragma once
// A world with input and interface modules and helpers to build overlay elements in
// screen pixels, for interface and input tests.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace cid::test {

class UiTestWorld {
public:
    explicit UiTestWorld(int width = 1280, int height = 720) {
        world.AddModule(std::make_unique<InputModule>());
        world.AddModule(std::make_unique<UiModule>());
        input = world.module<InputModule>();
        ui = world.module<UiModule>();
        ui->SetScreen({width, height, 96});
    }

    // A screen overlay canvas with a 1280x720 reference resolution.
    GameObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // An element whose lower-left corner sits at (x, y) of its parent's lower-left
    // corner, w by h canvas units.
    GameObject& AddBox(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
        GameObject& o = world.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition({x, y});
        r.SetSizeDelta({w, h});
        return o;
    }

    // A box with an image that receives touches.
    GameObject& AddImage(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
        GameObject& o = AddBox(name, parent, x, y, w, h);
        o.AddComponent<Image>();
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }

    // A finger pressed in one frame and lifted (at `to`) in a later one.
    void Tap(glm::vec2 at) { Drag(at, at); }
    void Drag(glm::vec2 from, glm::vec2 to, int finger = 0) {
        input->feed().TouchDown(finger, from);
        Step();
        if (to != from) {
            input->feed().TouchMove(finger, to);
            Step();
        }
        input->feed().TouchUp(finger, to);
        Step();
    }

    std::string HitName(glm::vec2 p) {
        GameObject* hit = ui->HitTest(world, p);
        return hit ? hit->name() : "";
    }

    World world;
    InputModule* input = nullptr;
    UiModule* ui = nullptr;
};

}  // namespace cid::test
