#pragma once
// Turns the window's mouse, touch and keyboard events into the runtime's input:
//   - the left mouse button is one touch (finger 0) while it is held; SDL's touch
//     fingers are touches 1, 2, ... (the lowest free number), so two fingers pinch;
//   - mouse motion sets "Mouse X" / "Mouse Y" and the wheel "Mouse ScrollWheel";
//   - keys arrive by their lower-case SDL names ("a", "left shift", "return"...),
//     typed text as text;
//   - WASD and the arrow keys hold the on-screen joystick (on the object tagged
//     "GameController"); where there is none, as in the swipe minigames, an arrow key
//     makes a swipe: a touch from the screen's centre, one frame of movement, release;
//   - Shift holds the run button: a finger rests on the centre of the element named
//     "Run Button" while either Shift key is down.
// Nothing is emulated from the keys while a text input is being edited.

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/core/Handle.h"
#include "platform/input/InputSource.h"

namespace cid {

class Joystick;

class DesktopInput : public InputSource {
public:
    // A finger number well away from the window's fingers and the interface's taps.
    static constexpr int kSwipeFingerId = 900;
    static constexpr int kRunFingerId = 901;
    static constexpr const char* kRunButton = "Run Button";
    static constexpr float kScrollPerNotch = 0.1f;

    // Window size in points and the picture's size in pixels.
    void SetScreen(glm::ivec2 windowPoints, glm::ivec2 pixels);
    void OnEvent(const SDL_Event& event, InputFeed& feed);
    void Feed(InputFeed& feed, World& world, std::uint64_t frame) override;

private:
    enum Direction { kLeft, kRight, kUp, kDown, kDirections };
    glm::vec2 ToScreen(float x, float y) const;  // window points, y down -> pixels, y up
    int FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool add);
    void HandleKey(const SDL_KeyboardEvent& key, InputFeed& feed);
    void ReleaseEverything(InputFeed& feed);
    void DriveJoystick(World& world, bool typing);
    void MakeSwipes(InputFeed& feed);
    void HoldRunButton(InputFeed& feed, World& world, bool typing);

    glm::vec2 pointScale_{1.0f};
    glm::vec2 pixels_{1280.0f, 720.0f};
    bool mouseDown_ = false;
    glm::vec2 mouseMotion_{0.0f};
    float wheel_ = 0;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool held_[kDirections] = {};
    bool shiftHeld_ = false;
    bool runPressed_ = false;
    glm::vec2 runPoint_{0.0f};
    std::deque<Direction> swipeRequests_;
    std::map<SDL_Scancode, bool> heldKeys_;  // for releasing them all when focus goes
    Handle<Joystick> driven_;
    // The swipe being played: its direction and how many frames it has run.
    Direction swipe_ = kLeft;
    int swipeFrame_ = -1;
};

}  // namespace cid
