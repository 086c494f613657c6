#include "game/player/WindowEvent.h"

#include <algorithm>

#include "game/SceneNames.h"
#include "game/player/PlayerControllerScript.h"
#include "platform/core/Collaborators.h"
#include "platform/core/StaticState.h"

namespace cid {
namespace {

struct WindowState {
    std::vector<Handle<WindowEvent>> open;
    // Avatars held by some window; all are let go when the last window closes, even if
    // the window closing last never knew the avatar.
    std::vector<Handle<PlayerControllerScript>> held;
};

WindowState& State() {
    static WindowState state;
    return state;
}

void Prune(WindowState& s) {
    std::erase_if(s.open, [](const Handle<WindowEvent>& w) { return !w.alive(); });
    std::erase_if(s.held, [](const Handle<PlayerControllerScript>& p) { return !p.alive(); });
}

const bool kRegistered = StaticState::Register("WindowEvent", [] {
    WindowEvent::OpenWindowEvent.Clear();
    WindowEvent::CloseWindowEvent.Clear();
    State() = WindowState();
});

}  // namespace

Notification<> WindowEvent::OpenWindowEvent;
Notification<> WindowEvent::CloseWindowEvent;

CID_REGISTER_COMPONENT(WindowEvent);

void WindowEvent::DeclareFields(FieldSet<WindowEvent>& f) {
    // Without an avatar the window holds nothing still.
    f.Find("playerController", &WindowEvent::playerController, ByTag(names::kPlayerTag), LookupWhen::FirstFrame,
           Need::Optional);
}

std::size_t WindowEvent::OpenWindowCount() {
    WindowState& s = State();
    Prune(s);
    return s.open.size();
}


bool WindowEvent::HoldIfOpen(PlayerControllerScript& player) {
    WindowState& s = State();
    Prune(s);
    if (s.open.empty()) return false;
    const Handle<PlayerControllerScript> held(player);
    if (std::find(s.held.begin(), s.held.end(), held) == s.held.end()) s.held.push_back(held);
    return true;
}

void WindowEvent::OnEnable() {
    // A window whose first frame is yet to come (one opened for the first time) or that
    // knew no avatar then looks now, so that it holds the avatar from this opening on.
    // An avatar whose first frame comes while a window is open holds itself (HoldIfOpen).
    if (!playerController) FindMissingCollaborators();
    WindowState& s = State();
    Prune(s);
    const Handle<WindowEvent> self(this);
    if (std::find(s.open.begin(), s.open.end(), self) == s.open.end()) s.open.push_back(self);
    if (PlayerControllerScript* player = playerController.get()) {
        player->canMove = false;
        if (std::find(s.held.begin(), s.held.end(), playerController) == s.held.end())
            s.held.push_back(playerController);
    }
    OpenWindowEvent.Raise();
}

void WindowEvent::OnDisable() {
    WindowState& s = State();
    std::erase(s.open, Handle<WindowEvent>(this));
    Prune(s);
    if (!s.open.empty()) return;
    if (PlayerControllerScript* player = playerController.get()) player->canMove = true;
    for (const Handle<PlayerControllerScript>& held : s.held)
        if (PlayerControllerScript* player = held.get()) player->canMove = true;
    s.held.clear();
    CloseWindowEvent.Raise();
}

}  // namespace cid
