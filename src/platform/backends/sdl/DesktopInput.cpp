/*
 * Turns SDL events into touches, keys, typed text and axis values for an InputFeed. OnEvent passes
 * presses, keys and text on at once, but adds up mouse motion and wheel turns and notes which keys
 * are held. Feed then sends the sums and works the joystick, the swipes and the run button from
 * that noted state. Positions are scaled by the sizes from SetScreen, so it has to be called again
 * whenever the window or its picture changes size.
 */
#include "platform/backends/sdl/DesktopInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

// Gives an empty string for a key SDL has no name for, which both callers check. The keypad's
// Enter becomes "enter", while the main one stays "return".
std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_KP_ENTER) return "enter";
    std::string name = SDL_GetKeyName(key);
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Which way a key pushes the joystick, if it does.
int DirectionOf(SDL_Scancode code) {
    // The numbers index held_ and must keep the order of the Direction enum. Scancodes stand for
    // physical positions, so WASD keeps its shape on other keyboard layouts.
    switch (code) {
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT: return 0;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT: return 1;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP: return 2;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN: return 3;
        default: return -1;
    }
}

bool IsArrow(SDL_Scancode code) {
    return code == SDL_SCANCODE_LEFT || code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_UP ||
           code == SDL_SCANCODE_DOWN;
}

}  // namespace

void DesktopInput::SetScreen(glm::ivec2 windowPoints, glm::ivec2 pixels) {
    pixels_ = glm::vec2(pixels);
    // A zero width or height would divide by zero, so the scale falls back to 1.
    pointScale_ = windowPoints.x > 0 && windowPoints.y > 0 ? pixels_ / glm::vec2(windowPoints) : glm::vec2(1.0f);
}

// With a 1280x720 window over 2560x1440 pixels the scale is 2, so the point (100, 50) becomes
// (200, 1340).
glm::vec2 DesktopInput::ToScreen(float x, float y) const {
    return {x * pointScale_.x, pixels_.y - y * pointScale_.y};
}

int DesktopInput::FingerFor(SDL_TouchID touch, SDL_FingerID finger, bool add) {
    const auto key = std::pair{touch, finger};
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // The motion or release of an unknown finger, such as one cancelled on focus loss, gets -1 and
    // is ignored by OnEvent.
    if (!add) return -1;
    // With 1 and 2 down, lifting 1 makes the next new finger 1 again.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_[key] = id;
    return id;
}

void DesktopInput::OnEvent(const SDL_Event& e, InputFeed& feed) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches reach us as fingers; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            feed.MouseDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            feed.MouseUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Adds up even with the button released, since several motions may arrive between two
            // Feed calls. yrel is negated because SDL counts y downwards.
            mouseMotion_ +=
                glm::vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) * pointScale_;
            if (mouseDown_) feed.MouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            wheel_ += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // SDL gives finger positions as fractions of the window, so they scale by pixels_
            // directly instead of through ToScreen.
            const glm::vec2 p(e.tfinger.x * pixels_.x, (1.0f - e.tfinger.y) * pixels_.y);
            if (e.type == SDL_FINGERDOWN) feed.TouchDown(id, p);
            if (e.type == SDL_FINGERMOTION) feed.TouchMove(id, p);
            if (e.type == SDL_FINGERUP) {
                feed.TouchUp(id, p);
                fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key, feed); break;
        case SDL_TEXTINPUT: feed.TypeText(e.text.text); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything(feed);
            break;
        default: break;
    }
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key, InputFeed& feed) {
    const bool down = key.type == SDL_KEYDOWN;
    if (down && key.repeat) return;
    const SDL_Scancode code = key.keysym.scancode;
    // Drops events that change nothing, such as the release of a key that ReleaseEverything
    // already let go. A key not seen before starts as false.
    if (down == heldKeys_[code]) return;
    heldKeys_[code] = down;
    if (code == SDL_SCANCODE_LSHIFT || code == SDL_SCANCODE_RSHIFT)
        shiftHeld_ = heldKeys_[SDL_SCANCODE_LSHIFT] || heldKeys_[SDL_SCANCODE_RSHIFT];
    if (const int d = DirectionOf(code); d >= 0) {
        held_[d] = down;
        // Queued on the press only, so one press makes at most one swipe.
        if (down && IsArrow(code)) swipeRequests_.push_back(static_cast<Direction>(d));
    }
    const std::string name = KeyName(key.keysym.sym);
    if (name.empty()) return;
    if (down) {
        feed.KeyDown(name);
    } else {
        feed.KeyUp(name);
    }
}

// Keys and buttons let go while another window has the keyboard would stay held.
void DesktopInput::ReleaseEverything(InputFeed& feed) {
    for (auto& [code, held] : heldKeys_) {
        if (!held) continue;
        held = false;
        const std::string name = KeyName(SDL_GetKeyFromScancode(code));
        if (!name.empty()) feed.KeyUp(name);
    }
    // The run button's finger stays down here; with shiftHeld_ false, the next HoldRunButton lifts
    // it.
    std::fill(std::begin(held_), std::end(held_), false);
    shiftHeld_ = false;
    swipeRequests_.clear();
    if (mouseDown_) feed.TouchCancel(InputFeed::kMouseFingerId);
    mouseDown_ = false;
    for (const auto& [key, id] : fingers_) feed.TouchCancel(id);
    fingers_.clear();
}

void DesktopInput::Feed(InputFeed& feed, World& world, std::uint64_t) {
    if (mouseMotion_ != glm::vec2(0.0f)) {
        feed.SetAxis("Mouse X", mouseMotion_.x * Input::kMouseAxisPerPixel);
        feed.SetAxis("Mouse Y", mouseMotion_.y * Input::kMouseAxisPerPixel);
        mouseMotion_ = glm::vec2(0.0f);
    }
    if (wheel_ != 0) {
        // Two notches since the last Feed give 0.2.
        feed.SetAxis("Mouse ScrollWheel", wheel_ * kScrollPerNotch);
        wheel_ = 0;
    }
    const UiModule* ui = world.module<UiModule>();
    const bool typing = ui && ui->focused();
    // Goes before MakeSwipes because it empties the swipe requests when there is a joystick.
    DriveJoystick(world, typing);
    if (typing) swipeRequests_.clear();
    // Called while typing too, so that a swipe already begun still gets its release.
    MakeSwipes(feed);
    HoldRunButton(feed, world, typing);
}

void DesktopInput::HoldRunButton(InputFeed& feed, World& world, bool typing) {
    const bool hold = shiftHeld_ && !typing;
    if (hold == runPressed_) return;
    if (!hold) {
        // Lifts at the point where the finger went down, even if the button has moved or vanished
        // since.
        feed.TouchUp(kRunFingerId, runPoint_);
        runPressed_ = false;
        return;
    }
    // Through the normal hit test, as a thumb on the button would press it.
    const GameObject* button = world.Find(kRunButton);
    const RectTransform* rect = button ? UiLayout::FindRect(*button) : nullptr;
    const UiModule* ui = world.module<UiModule>();
    // runPressed_ stays false when the button has no usable centre, so the press is tried again on
    // each Feed while Shift is held.
    if (!rect || !ui || !ui->ScreenCenter(*rect, runPoint_)) return;
    feed.TouchDown(kRunFingerId, runPoint_);
    runPressed_ = true;
}

void DesktopInput::DriveJoystick(World& world, bool typing) {
    GameObject* controller = world.FindWithTag("GameController");
    Joystick* joystick = controller ? controller->GetComponentInChildren<Joystick>() : nullptr;
    if (joystick) swipeRequests_.clear();  // the arrows steer here
    // Opposite keys cancel out. W and D together give (1, 1), which is shortened below to about
    // (0.71, 0.71) so that diagonals push no harder.
    glm::vec2 v(static_cast<float>(held_[kRight]) - static_cast<float>(held_[kLeft]),
                static_cast<float>(held_[kUp]) - static_cast<float>(held_[kDown]));
    if (typing) v = glm::vec2(0.0f);
    if (glm::length(v) > 1) v = glm::normalize(v);
    if (joystick && v != glm::vec2(0.0f)) {
        joystick->SetOverride(v);
        driven_ = Handle<Joystick>(joystick);
    } else if (Joystick* before = driven_.get()) {
        before->ClearOverride();
        driven_.reset();
    }
}

// Plays one swipe over three calls: down, move, up. swipeFrame_ is -1 when idle, and a further
// request waits for the call after the release.
void DesktopInput::MakeSwipes(InputFeed& feed) {
    if (swipeFrame_ < 0) {
        if (swipeRequests_.empty()) return;
        swipe_ = swipeRequests_.front();
        swipeRequests_.pop_front();
        swipeFrame_ = 0;
    }
    // Indexed by Direction, with y pointing up.
    static constexpr glm::vec2 kWays[kDirections] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    const glm::vec2 center = pixels_ * 0.5f;
    // At 1280x720 the reach is 0.15 * 720 = 108 pixels, so a swipe to the right runs from (640,
    // 360) to (748, 360). The floor of 60 takes over when the shorter side is under 400.
    const float reach = std::max(60.0f, 0.15f * std::min(pixels_.x, pixels_.y));
    const glm::vec2 end = center + kWays[swipe_] * reach;
    switch (swipeFrame_++) {
        case 0: feed.TouchDown(kSwipeFingerId, center); break;
        case 1: feed.TouchMove(kSwipeFingerId, end); break;
        default:
            feed.TouchUp(kSwipeFingerId, end);
            swipeFrame_ = -1;
            break;
    }
}

}  // namespace cid
