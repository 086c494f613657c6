/*
 * Replays recorded input events in frame order. Feed plays the events that are due through Play,
 * then applies any held joystick value. Touches, keys, axes and text go into the InputFeed, while
 * joystick values and clicks act on objects of the world directly.
 */
#include "platform/ui/ScriptedInput.h"

#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/lifecycle/AppFocus.h"
#include "platform/log/Log.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiModule.h"

namespace cid {

// Looked up anew on each call rather than stored, so a scene change leaves no stale pointer. Null
// when no tagged object or no joystick under it is found.
Joystick* ScriptedInput::FindJoystick(World& world) {
    GameObject* controller = world.FindWithTag("GameController");
    return controller ? controller->GetComponentInChildren<Joystick>() : nullptr;
}

void ScriptedInput::Feed(InputFeed& feed, World& world, std::uint64_t frame) {
    // Relies on the events being sorted by frame. With events at 3, 3 and 7, a call for frame 5
    // plays the first two and leaves next_ at the third.
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].frame <= frame) Play(events[next_++], feed, world);
    // Comes after the events, so a value set in this frame takes effect at once and one released
    // in this frame is not set again.
    if (holdJoystick_)
        if (Joystick* j = FindJoystick(world)) j->SetOverride(joystick_);
}

void ScriptedInput::Play(const InputScriptEvent& e, InputFeed& feed, World& world) {
    using Kind = InputScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Touch:
            switch (e.phase) {
                case TouchPhase::Began: feed.TouchDown(e.fingerId, e.value); break;
                case TouchPhase::Moved:
                // A stationary touch still reports its position.
                case TouchPhase::Stationary: feed.TouchMove(e.fingerId, e.value); break;
                case TouchPhase::Ended: feed.TouchUp(e.fingerId, e.value); break;
                case TouchPhase::Canceled: feed.TouchCancel(e.fingerId); break;
            }
            break;
        case Kind::Joystick:
            holdJoystick_ = true;
            joystick_ = e.value;
            // Warns but keeps the hold, so a joystick that appears later still receives the value
            // from Feed.
            if (!FindJoystick(world))
                Log::Warningf("input script line {}: no joystick on an active object tagged \"GameController\"",
                              e.line);
            break;
        case Kind::JoystickRelease:
            // Cleared even when no joystick is found; otherwise Feed would override the next one
            // to appear.
            holdJoystick_ = false;
            if (Joystick* j = FindJoystick(world)) j->ClearOverride();
            break;
        case Kind::Click:
            if (UiModule* ui = world.module<UiModule>())
                ui->Click(e.text);
            else
                Log::Warningf("input script line {}: click on \"{}\" but there is no interface", e.line, e.text);
            break;
        case Kind::Axis: feed.SetAxis(e.text, e.value.x); break;
        case Kind::KeyDown: feed.KeyDown(e.text); break;
        case Kind::KeyUp: feed.KeyUp(e.text); break;
        case Kind::Text: feed.TypeText(e.text); break;
        case Kind::FocusLost: AppFocus::Lose(); break;
    }
}

}  // namespace cid
