/*
 * Checks that an open window holds the avatar still and greys the joystick, and that both are
 * released when the last window closes. The fixture wires a manager to the avatar world's stick.
 * Tests open and close windows with SetActive, then read canMove, grey() and red(), or drag the
 * stick with a simulated touch. The window events and the count of open windows are static, so
 * windows and manager meet there. The later tests cover the manager's subscriptions, its toggle
 * and its wiring from content.
 */
#include <gtest/gtest.h>

#include "AvatarWorld.h"
#include "game/player/JoystickManager.h"
#include "game/player/WindowEvent.h"

namespace cid::test {
namespace {

// Tallies both events, which are not symmetrical: opening is announced per window, closing once,
// when no window is left open.
class WindowCounter : public Behaviour {
public:
    int opened = 0, closed = 0;
    void OnEnable() override {
        WindowEvent::OpenWindowEvent.Subscribe<&WindowCounter::Opened>(*this);
        WindowEvent::CloseWindowEvent.Subscribe<&WindowCounter::Closed>(*this);
    }
    void Opened() { ++opened; }
    void Closed() { ++closed; }
};

// The avatar world with a JoystickManager and windows that start closed.
class WindowWorld : public AvatarWorld {
public:
    explicit WindowWorld(bool withAvatar = true) : AvatarWorld(withAvatar) {
        GameObject& o = world().CreateObject("Joystick Manager");
        manager = &o.AddComponent<JoystickManager>();
        manager->joystick = Handle<Joystick>(stick);
        // red() compares against this colour, so the handle must start with it for red() to hold
        // where no manager call has painted it.
        handle->color = JoystickManager::kAcceptingColor;  // as the content draws it
    }

    GameObject& AddWindow(const char* name, bool open = false) {
        GameObject& w = world().CreateObject(name, &canvas->transform());
        // The active state is set before the component is added, so the WindowEvent of a closed
        // window never sits on an active object.
        w.SetActive(open);
        w.AddComponent<WindowEvent>();
        return w;
    }

    // Not the opposite of red(): a control that is only half switched fails both. The manager's
    // enabled field is the state of the control and is separate from SetEnabled, which turns the
    // component itself on and off.
    bool grey() const {
        return handle->color == JoystickManager::kIgnoringColor && !handle->raycastTarget &&
               !stick->backgroundImage()->raycastTarget && !manager->enabled;
    }
    bool red() const {
        return handle->color == JoystickManager::kAcceptingColor && handle->raycastTarget &&
               stick->backgroundImage()->raycastTarget && manager->enabled;
    }
    // Whether a real drag on the stick still moves the avatar.
    bool walksByTouch() {
        // Earlier pushes must be cleared first, or the avatar could move without the touch having
        // any part in it.
        stick->ClearOverride();
        feed().TouchDown(0, kJoystickCentre);
        Frames();
        feed().TouchMove(0, kJoystickCentre + glm::vec2(100, 0));
        Frames();
        const bool moved = glm::length(Travel(3)) > 0;
        // The touch is released after the travel is measured, and a frame is run, so that a second
        // call in the same test starts with no finger down.
        feed().TouchUp(0, kJoystickCentre + glm::vec2(100, 0));
        Frames();
        return moved;
    }

    JoystickManager* manager = nullptr;
};

TEST(WindowEvent, OpenWindowHoldsTheAvatarAndTheJoystick) {
    WindowWorld a;
    GameObject& window = a.AddWindow("Window");
    a.Frames();
    // The avatar is already being pushed when the window opens, so the test covers stopping a walk
    // as well as refusing a new one.
    a.Push(1, 0);
    a.PhysicsSteps(1);

    window.SetActive(true);  // its first opening: the avatar is held at once
    a.Frames();
    EXPECT_FALSE(a.player->canMove);
    EXPECT_TRUE(a.grey());
    a.Push(1, 0);
    EXPECT_EQ(glm::length(a.Travel(5)), 0.0f);
    // The input value itself must stay zero under the new push, not just the resulting movement.
    EXPECT_EQ(a.player->horizontal, 0.0f);
    EXPECT_TRUE(a.anim->GetBool("Static_b"));
    EXPECT_EQ(a.anim->GetFloat("Speed_f"), 0.0f);
    EXPECT_FALSE(a.walksByTouch());

    window.SetActive(false);
    a.Frames();
    EXPECT_TRUE(a.player->canMove);
    EXPECT_TRUE(a.red());
    EXPECT_TRUE(a.walksByTouch());
}

// Two windows open and the count is 2. Closing the first leaves 1, so no close event is sent and
// the avatar stays held. Destroying the second brings the count to 0 and sends the single close
// event.
TEST(WindowEvent, AvatarIsHeldUntilTheLastWindowCloses) {
    WindowWorld a;
    auto& counter = a.world().CreateObject("Counter").AddComponent<WindowCounter>();
    GameObject& first = a.AddWindow("First");
    GameObject& second = a.AddWindow("Second");
    a.Frames();
    first.SetActive(true);
    second.SetActive(true);
    // No frame has run since the two SetActive calls, so the count has to change within them.
    EXPECT_EQ(WindowEvent::OpenWindowCount(), 2u);
    first.SetActive(false);
    a.Frames();
    EXPECT_FALSE(a.player->canMove) << "one window is still open";
    EXPECT_TRUE(a.grey());
    EXPECT_EQ(counter.opened, 2);
    EXPECT_EQ(counter.closed, 0);

    // Removing an open window closes it.
    a.world().Destroy(second);
    a.Frames();
    EXPECT_EQ(WindowEvent::OpenWindowCount(), 0u);
    EXPECT_TRUE(a.player->canMove);
    EXPECT_TRUE(a.red());
    EXPECT_EQ(counter.closed, 1);
}

TEST(WindowEvent, WindowThatKnewNoAvatarStillLetsItGoLast) {
    // The first window is open before the avatar exists; the avatar held by the second
    // must be let go when the first, which never knew it, closes last.
    WindowWorld a(false);
    GameObject& early = a.AddWindow("Early", true);
    a.Frames();
    a.SpawnAvatar();
    GameObject& late = a.AddWindow("Late");
    a.Frames();
    late.SetActive(true);
    late.SetActive(false);
    // The early window still counts as open, so closing the late one must not release the avatar.
    EXPECT_FALSE(a.player->canMove);
    early.SetActive(false);
    EXPECT_TRUE(a.player->canMove);
}

TEST(WindowEvent, WindowOpenBeforeTheAvatarExistsHoldsItFromItsFirstFrame) {
    WindowWorld a(false);
    GameObject& window = a.AddWindow("Tutorial", true);
    a.Frames();
    // Confirms the premise: the window ran its first frame with no avatar to refer to, so the hold
    // below cannot come from a reference taken then.
    EXPECT_FALSE(window.GetComponent<WindowEvent>()->playerController);
    a.SpawnAvatar();
    a.Frames();
    a.Push(1, 0);
    EXPECT_EQ(a.Travel(3), glm::vec3(0.0f)) << "held from its first frame, as the joystick is grey";

    window.SetActive(false);
    a.Frames();
    EXPECT_TRUE(a.player->canMove);
    // The push made before the window closed is still in effect, and a stick pushed to the right
    // walks towards +z.
    EXPECT_GT(a.Travel(3).z, 0);
    // Reopening takes the other route: this time the avatar already exists when the window opens.
    window.SetActive(true);
    a.Frames();
    EXPECT_FALSE(a.player->canMove);
    EXPECT_EQ(a.Travel(3), glm::vec3(0.0f));
    window.SetActive(false);
    a.Frames();
    EXPECT_GT(a.Travel(3).z, 0);
}

// Both present from the start: the avatar and the joystick agree, held and grey until the
// window closes.
TEST(WindowEvent, WindowOpenAtTheSceneStartHoldsTheAvatarAndTheJoystick) {
    WindowWorld a;
    GameObject& window = a.AddWindow("Welcome", true);
    a.Frames();
    EXPECT_FALSE(a.player->canMove);
    EXPECT_TRUE(a.grey());
    EXPECT_FALSE(a.walksByTouch());
    window.SetActive(false);
    a.Frames();
    EXPECT_TRUE(a.player->canMove);
    EXPECT_TRUE(a.red());
    EXPECT_TRUE(a.walksByTouch());
}

TEST(JoystickManager, ListensOnlyWhileEnabled) {
    WindowWorld a;
    GameObject& window = a.AddWindow("Window");
    a.Frames();
    // The events are static, so an exact count of 1 also requires that no subscriber is left over
    // from an earlier test.
    EXPECT_EQ(WindowEvent::OpenWindowEvent.subscriberCount(), 1u);

    a.manager->SetEnabled(false);
    EXPECT_EQ(WindowEvent::OpenWindowEvent.subscriberCount(), 0u);
    EXPECT_EQ(WindowEvent::CloseWindowEvent.subscriberCount(), 0u);
    window.SetActive(true);
    EXPECT_TRUE(a.red()) << "a disabled manager does not hear the window";
    // Closed again before the manager returns, so that no window is open when it is re-enabled.
    window.SetActive(false);

    a.manager->SetEnabled(true);
    // The repeated call must not subscribe a second time, which the count of 1 below would expose.
    a.manager->SetEnabled(true);
    EXPECT_EQ(WindowEvent::OpenWindowEvent.subscriberCount(), 1u);
    window.SetActive(true);
    EXPECT_TRUE(a.grey()) << "enabled again, it hears the windows again";
    window.SetActive(false);
    EXPECT_TRUE(a.red());

    a.world().Destroy(a.manager->gameObject());
    a.Frames();
    EXPECT_EQ(WindowEvent::OpenWindowEvent.subscriberCount(), 0u);
    EXPECT_EQ(WindowEvent::CloseWindowEvent.subscriberCount(), 0u);
}

// Whatever the scene order, the control starts as the windows open at its first enable
// have it.
TEST(JoystickManager, FollowsTheWindowsAlreadyOpenAtItsFirstEnable) {
    WindowWorld a;
    // Silences the fixture's own manager, so that the changes to the handle below come from the
    // later one.
    a.manager->gameObject().SetActive(false);
    a.Frames();
    GameObject& window = a.AddWindow("Welcome", true);
    EXPECT_TRUE(a.red()) << "not listening yet";
    GameObject& later = a.world().CreateObject("Later Manager");
    // The object is inactive while the component is added, which leaves time to set the joystick
    // before the first enable. Without a joystick that enable could change only the flag, not the
    // handle.
    later.SetActive(false);
    auto& manager = later.AddComponent<JoystickManager>();
    manager.joystick = Handle<Joystick>(a.stick);
    later.SetActive(true);
    // The handle is checked directly because grey() reads the fixture's manager, which is switched
    // off here.
    EXPECT_EQ(a.handle->color, JoystickManager::kIgnoringColor);
    EXPECT_FALSE(a.handle->raycastTarget);
    EXPECT_FALSE(manager.enabled);
    window.SetActive(false);
    EXPECT_TRUE(manager.enabled);
    EXPECT_TRUE(a.handle->raycastTarget);
}

TEST(JoystickManager, ToggleFlipsTheControl) {
    WindowWorld a;
    a.Frames();
    a.manager->toggleJoystick();
    EXPECT_TRUE(a.grey());
    EXPECT_FALSE(a.walksByTouch());
    a.manager->toggleJoystick();
    EXPECT_TRUE(a.red());
    EXPECT_TRUE(a.walksByTouch());

    // Without a joystick only the flag changes.
    a.manager->joystick.reset();
    a.manager->DisableJoystick();
    EXPECT_FALSE(a.manager->enabled);
    // The second toggle left the handle in the accepting colour, so finding that colour here shows
    // that DisableJoystick did not touch it.
    EXPECT_EQ(a.handle->color, JoystickManager::kAcceptingColor);
}

// Builds the control from scene text, to check that the joystick reference and the click action
// resolve by object name.
TEST(JoystickManager, ContentWiresTheControlAndItsToggle) {
    GameHarness game;
    World& world = game.world();
    ASSERT_TRUE(game.Build(R"(scene: Hud
objects:
  - name: Joystick
    tag: GameController
    components:
      - type: Image
      - type: Joystick
  - name: Joystick Manager
    components:
      - type: JoystickManager
        joystick: Joystick
  - name: Toggle
    components:
      - type: EventTrigger
        onPointerClick:
          - {target: Joystick Manager, method: toggleJoystick}
  - name: Window
    active: false
    components:
      - type: WindowEvent
)"));
    auto* manager = world.Find("Joystick Manager")->GetComponent<JoystickManager>();
    auto* image = world.Find("Joystick")->GetComponent<Image>();
    EXPECT_EQ(manager->joystick.get(), world.Find("Joystick")->GetComponent<Joystick>());
    world.Find("Toggle")->GetComponent<EventTrigger>()->OnPointerClick({});
    EXPECT_FALSE(manager->enabled);
    EXPECT_FALSE(image->raycastTarget);
    GameObject* window = nullptr;
    for (GameObject* root : world.roots())
        if (root->name() == "Window") window = root;
    ASSERT_NE(window, nullptr);
    // Window events set the control and do not flip it. The toggle has already turned it off,
    // opening leaves it off and closing turns it on; flipping would give on, then off, and fail
    // below.
    window->SetActive(true);
    window->SetActive(false);
    EXPECT_TRUE(manager->enabled) << "closing the window gives the control back";
    EXPECT_TRUE(image->raycastTarget);
}

}  // namespace
}  // namespace cid::test
