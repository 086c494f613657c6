#pragma once
// Plays an input script: at each frame's input step it feeds the events stamped with
// that frame (and any earlier ones not yet played). Joystick values set by the script
// are given to the joystick on the object tagged "GameController" every frame until
// the script releases it, so they survive scene changes; clicks go to the interface
// (UiModule::Click).

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"

namespace cid {

class Joystick;

class ScriptedInput : public InputSource {
public:
    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}

    void Feed(InputFeed& feed, World& world, std::uint64_t frame) override;
    // Every event has been fed.
    bool done() const { return next_ >= script_.events().size(); }
    std::uint64_t lastFrame() const { return script_.lastFrame(); }
    // Plays one event now, whatever its frame (a script of steps plays its raw input
    // this way); a joystick value it sets is held by this source's Feed.
    void Play(const InputScriptEvent& e, InputFeed& feed, World& world);

private:
    static Joystick* FindJoystick(World& world);

    InputScript script_;
    std::size_t next_ = 0;
    bool holdJoystick_ = false;
    glm::vec2 joystick_{0.0f};
};

}  // namespace cid
