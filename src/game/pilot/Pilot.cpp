/*
 * Plays a script of steps against the running game through its touches, buttons and joystick. Once
 * per frame Feed gives the current step to Run, which passes it to the method for its kind; that
 * method does a frame's worth of work and answers Going, Done or Failed. Done moves to the next
 * step on the next frame, and Failed records a message with the script's name and line. Steps
 * share tapFrame_, stepStart_ and lastWhy_, which Feed resets when a step begins, so no step may
 * count on what an earlier one left there.
 */
#include "game/pilot/Pilot.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "game/pilot/WalkGoal.h"
#include "game/player/PlayerControllerScript.h"
#include "game/savefile/SaveDataFile.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialoguePanel.h"
#include "platform/input/InputFeed.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiModule.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

using Kind = PilotStep::Kind;

// Frames the avatar must stay at the goal, with the object standing still (a person
// turns to face the avatar, turning their volume too).
constexpr int kSettleFrames = 10;
// How far the object may move from where the walk was planned to before it is planned again.
constexpr float kFollow = 1.0f;
// An object that moved less than this in a frame, for this many frames, stands still.
constexpr float kStill = 0.005f;
constexpr int kStillFrames = 10;
// The result panels every minigame shows.
constexpr const char* kWonPanels[] = {"Vitória", "Vitoria"};
constexpr const char* kLostPanel = "Derrota";
// The buttons that close a minigame's how-to-play panel or start it.
constexpr const char* kStartButtons[] = {"Fechar", "Começar"};

// An object counts as being under itself, since the climb starts at its own transform.
bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

std::string Where(glm::vec2 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.y); }

// Added to the messages of failed walks, because an open window is a reason for standing still
// that the positions alone would not show.
std::string WindowNote(const GameObject& avatar) {
    const PlayerControllerScript* p = avatar.GetComponent<PlayerControllerScript>();
    return p && !p->canMove ? " (a window is open, which holds the avatar still)" : "";
}

// The text of the first label under `o`.
const std::string* Label(const GameObject& o) {
    const Text* t = o.GetComponentInChildren<Text>();
    return t ? &t->text : nullptr;
}

// Searches depth first and keeps the first active button whose label equals `label` exactly.
// `found` must be null on the first call: once set, it makes the remaining calls return at once.
// An inactive object ends the search of its whole branch, while a button with another label still
// has its children searched.
void FindByLabel(Transform& t, const std::string& label, GameObject*& found) {
    GameObject& o = t.gameObject();
    if (found || !o.activeInHierarchy()) return;
    if (o.GetComponent<Button>())
        if (const std::string* text = Label(o); text && *text == label) {
            found = &o;
            return;
        }
    for (Transform* c : t.children()) FindByLabel(*c, label, found);
}

// `exists` tells a missing file from an empty one, as both give an empty string.
std::string ReadFile(const std::filesystem::path& path, bool& exists) {
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

}  // namespace

// Gives 0 once every step is done, when there is no step left to name.
int Pilot::currentLine() const { return next_ < script_.steps().size() ? script_.steps()[next_].line : 0; }

void Pilot::Feed(InputFeed& feed, World& world, std::uint64_t frame) {
    // Comes before the finished check, so raw_ still gets its frame after the last step has ended.
    raw_.Feed(feed, world, frame);
    if (finished()) return;
    const PilotStep& s = script_.steps()[next_];
    // The first frame of a step: its timeout counts from here. A tapFrame_ of 0 means "not yet"
    // for every kind of step: no tap made, no walk planned, no wait begun.
    if (!begun_) {
        begun_ = true;
        stepStart_ = world.time().unscaledTime;
        lastWhy_.clear();
        tapFrame_ = 0;
    }
    const Result r = Run(s, feed, world, frame);
    if (r == Result::Going) return;
    // Whatever way the step ended, the stick is let go and the strategy and recording are dropped,
    // so the avatar does not walk on and the next play step starts with new ones.
    if (holdingStick_) ReleaseStick(world);
    strategy_.reset();
    recorded_.reset();
    begun_ = false;
    // After a failure next_ stays put, so currentLine still names the step that failed.
    if (r == Result::Done) ++next_;
}

// Returns Failed so that a step can report and end in a single return statement.
Pilot::Result Pilot::Fail(const PilotStep& s, const std::string& message) {
    failure_ = fmt::format("{}:{}: {}", script_.name(), s.line, message);
    Log::Error(failure_);
    return Result::Failed;
}

// Uses unscaled time, so a step also runs out while the game is paused. The step's own timeout
// wins when it is above zero; otherwise the caller's default applies.
bool Pilot::TimedOut(const PilotStep& s, World& world, float defaultSeconds) const {
    const float limit = s.timeout > 0 ? s.timeout : defaultSeconds;
    return world.time().unscaledTime - stepStart_ > static_cast<double>(limit);
}

void Pilot::HoldStick(World& world, glm::vec2 values) {
    GameObject* controller = world.FindWithTag("GameController");
    Joystick* stick = controller ? controller->GetComponentInChildren<Joystick>() : nullptr;
    if (!stick) return;
    stick->SetOverride(values);
    // Set only when a joystick was found and overridden; Feed and Play look at it to know whether
    // there is something to release.
    holdingStick_ = true;
}

// The flag is cleared even when the controller is gone, for example after a change of scene, as
// there is then no override left to clear.
void Pilot::ReleaseStick(World& world) {
    GameObject* controller = world.FindWithTag("GameController");
    if (Joystick* stick = controller ? controller->GetComponentInChildren<Joystick>() : nullptr) stick->ClearOverride();
    holdingStick_ = false;
}

Pilot::Result Pilot::Run(const PilotStep& s, InputFeed& feed, World& world, std::uint64_t frame) {
    switch (s.kind) {
        case Kind::Raw: raw_.Play(s.raw, feed, world); return Result::Done;
        case Kind::Type: feed.TypeText(s.target); return Result::Done;
        case Kind::Quit:
            quit_ = true;
            return Result::Done;
        case Kind::WaitFrames:
            // The first frame counts too: a wait of 3 begun at frame 100 sees 1, 2 and 3 at frames
            // 100, 101 and 102, and is done at 102.
            if (tapFrame_ == 0) tapFrame_ = frame;
            return frame - tapFrame_ + 1 >= static_cast<std::uint64_t>(s.number) ? Result::Done : Result::Going;
        case Kind::Walk: return Walk(s, world);
        case Kind::Tap: return Tap(s, world, frame);
        case Kind::Choose:
        case Kind::Continue: return Talk(s, world, frame);
        case Kind::Play:
        case Kind::PlayRecorded: return Play(s, feed, world, frame);
        case Kind::WaitScene:
        case Kind::WaitQuest:
        case Kind::WaitVariable:
        case Kind::WaitObject: return Check(s, world, true);
        case Kind::Expect:
        case Kind::ExpectQuest:
        case Kind::ExpectVariable:
        case Kind::ExpectSave:
        // Of the expect steps only ExpectSave may wait; the others must hold on the frame they are
        // reached.
        case Kind::ExpectNoSave: return Check(s, world, s.kind == Kind::ExpectSave);
        case Kind::Keep:
        case Kind::ExpectKept: return Keep(s, world);
    }
    return Result::Failed;
}

// Follows the target until the avatar has arrived and both have settled. Here tapFrame_ is only a
// flag: 0 asks for a plan, 1 means there is one. Setting it back to 0 plans the walk again without
// restarting the step's clock, so a target that keeps walking off cannot prolong the step for
// ever.
Pilot::Result Pilot::Walk(const PilotStep& s, World& world) {
    GameObject* avatar = world.FindWithTag("Player");
    GameObject* target = world.Find(s.target);
    // Either object may still appear, so its absence is a failure only after the shorter time
    // allowed for taps.
    if (!avatar || !target) {
        if (TimedOut(s, world, kTapSeconds))
            return Fail(s, !avatar ? fmt::format("walk to \"{}\": there is no avatar (an active object tagged \"Player\")",
                                                 s.target)
                                   : fmt::format("walk to \"{}\": no active object has that name", s.target));
        return Result::Going;
    }
    const glm::vec3 now = target->transform().position();
    // Counts frames in a row in which the target moved less than kStill; a larger move starts
    // again from 0. On the first frame targetLast_ holds nothing of this walk, so the comparison
    // is skipped.
    targetStill_ = tapFrame_ != 0 && glm::distance(now, targetLast_) < kStill ? targetStill_ + 1 : 0;
    targetLast_ = now;
    // A person who walks off is followed: the walk is planned again to where they are.
    if (tapFrame_ != 0 && glm::distance(glm::vec2(now.x, now.z), walkGoal_) > kFollow) tapFrame_ = 0;
    if (tapFrame_ == 0) {
        tapFrame_ = 1;  // the walk is planned
        settled_ = 0;
        // Remembers where the target stood when the walk was planned, in the ground plane of x and
        // z. The kFollow test above measures from this point, so many small moves add up until a
        // new plan is made.
        walkGoal_ = glm::vec2(now.x, now.z);
        const WalkGoal goal(*avatar, *target, s.distance);
        walker_.Begin(goal.aim(), goal.arrival());
    }
    glm::vec2 stick(0.0f);
    const Walker::Status status = walker_.Step(world, *avatar, stick);
    // The settled frames must follow one another: drifting out of the goal, even once, starts the
    // count again.
    if (status != Walker::Status::Arrived) settled_ = 0;
    const glm::vec3 p = target->transform().position();
    // Used in the failure messages only; whether the avatar has arrived is for the walker to say.
    const float away = glm::distance(walker_.lastPosition(), glm::vec2(p.x, p.z));
    switch (status) {
        case Walker::Status::Arrived:
            // A person still walking may carry the volume off: wait until they stand.
            if (++settled_ >= kSettleFrames && targetStill_ >= kStillFrames) return Result::Done;
            break;
        case Walker::Status::NoWay:
            return Fail(s, fmt::format("walk to \"{}\": no way found from {} to {} between the scene's walls",
                                       s.target, Where(walker_.lastPosition()), Where({p.x, p.z})));
        case Walker::Status::Stuck:
            return Fail(s, fmt::format("walk to \"{}\": stuck at {}, {:.1f} units away{}", s.target,
                                       Where(walker_.lastPosition()), away, WindowNote(*avatar)));
        case Walker::Status::Walking: break;
    }
    if (TimedOut(s, world, kWalkSeconds))
        return Fail(s, fmt::format("walk to \"{}\": not there after {:g} s; the avatar is at {}, {:.1f} units away{}",
                                   s.target, s.timeout > 0 ? s.timeout : kWalkSeconds, Where(walker_.lastPosition()),
                                   away, WindowNote(*avatar)));
    // Reached on every frame that goes on, including those spent settling, so the joystick gets a
    // fresh value each time and never keeps an old direction.
    HoldStick(world, stick);
    return Result::Going;
}

// Clicks only if a real tap at that place would reach the target. On success it records the frame
// in tapFrame_, which callers use to wait for the release; on failure it changes nothing but
// `why`, so callers can try again next frame and quote the last reason when time runs out.
bool Pilot::TryTap(World& world, GameObject& target, std::uint64_t frame, std::string& why) {
    UiModule* ui = world.module<UiModule>();
    if (!ui) {
        why = "there is no interface";
        return false;
    }
    glm::vec2 point(0.0f);
    GameObject* receiver = ui->TapReceiver(world, target, point);
    if (!receiver) {
        // Nothing would take the tap, so this part only finds the reason: either some other
        // element lies at the target's centre, or the target is inactive or has no place on the
        // screen.
        const RectTransform* rect = target.activeInHierarchy() ? UiLayout::FindRect(target) : nullptr;
        GameObject* hit = rect && ui->ScreenCenter(*rect, point) ? ui->HitTest(world, point) : nullptr;
        why = hit ? fmt::format("a tap on it would reach \"{}\", which takes no taps,", hit->name())
                  : "it is not on screen";
        return false;
    }
    // The receiver may be the target, an ancestor or a descendant of it. So a label can be named
    // to press the button around it, and a panel to press a button inside it, but an unrelated
    // element lying on top is refused.
    if (!(receiver == &target || IsUnder(target, *receiver) || IsUnder(*receiver, target))) {
        why = fmt::format("a tap on it would reach \"{}\"", receiver->name());
        return false;
    }
    if (const Button* b = receiver->GetComponent<Button>(); b && !b->IsInteractable()) {
        why = "the button is not interactable";
        return false;
    }
    ui->Click(*receiver);
    tapFrame_ = frame;
    return true;
}

// Has two phases, told apart by tapFrame_: until a tap succeeds it looks for the target anew each
// frame, and afterwards it only waits. A tap at frame 50 is still Going at 51 and Done at 52.
Pilot::Result Pilot::Tap(const PilotStep& s, World& world, std::uint64_t frame) {
    // Pressed at the tap's frame, released at the next; done once the release is seen.
    if (tapFrame_ != 0) return frame > tapFrame_ + 1 ? Result::Done : Result::Going;
    GameObject* target = world.Find(s.target);
    // An object of that name outside the interface cannot be tapped, so it is put aside and the
    // search by label gets its turn.
    if (target && !target->GetComponentInParent<RectTransform>()) target = nullptr;
    if (!target)
        for (GameObject* root : world.roots()) FindByLabel(root->transform(), s.target, target);
    std::string why = "no element on screen has that name or label";
    if (target && TryTap(world, *target, frame, why)) return Result::Going;
    if (TimedOut(s, world, kTapSeconds))
        return Fail(s, fmt::format("tap \"{}\": {} after {:g} s", s.target, why,
                                   s.timeout > 0 ? s.timeout : kTapSeconds));
    return Result::Going;
}

// Serves both Choose and Continue. Continue taps the continue button again and again until the
// conversation ends. Choose does the same through the lines before the question, then taps the
// matching response and ends. lastWhy_ set to "chosen" marks that the last tap was on a response
// and not on the continue button.
Pilot::Result Pilot::Talk(const PilotStep& s, World& world, std::uint64_t frame) {
    if (tapFrame_ != 0) {
        if (frame <= tapFrame_ + 1) return Result::Going;
        if (s.kind == Kind::Choose && lastWhy_ == "chosen") return Result::Done;
        tapFrame_ = 0;  // a Continue was tapped: look again
    }
    const DialoguePanel* panel = world.FindObjectOfType<DialoguePanel>();
    const bool running = Dialogue::IsConversationActive();
    // Also true on the first frame, so a Continue with no conversation running succeeds at once.
    if (s.kind == Kind::Continue && !running) return Result::Done;
    const float limit = s.timeout > 0 ? s.timeout : kTalkSeconds;
    if (!running || !panel) {
        if (TimedOut(s, world, kTalkSeconds))
            return Fail(s, fmt::format("choose \"{}\": no conversation is running after {:g} s", s.target, limit));
        return Result::Going;
    }
    // The two lists run in parallel, so an index found in `texts` picks the button in `offered`. A
    // button without a label adds an empty text to keep them in step.
    std::vector<GameObject*> offered;
    std::vector<std::string> texts;
    for (const Handle<Button>& b : panel->ResponseButtons())
        if (b && b->gameObject().activeInHierarchy()) {
            offered.push_back(&b->gameObject());
            const std::string* text = Label(b->gameObject());
            texts.push_back(text ? *text : std::string());
        }
    std::string why;
    if (!offered.empty()) {
        // Continue never picks a response on its own: reaching a question fails the step at once
        // and lists what was offered.
        if (s.kind == Kind::Continue) {
            std::string list;
            for (const std::string& t : texts) list += (list.empty() ? "\"" : ", \"") + t + "\"";
            return Fail(s, fmt::format("continue: the conversation asks for a response: {}", list));
        }
        // An exact match beats a shared beginning: with "Sim" and "Sim, claro" offered, the target
        // "Sim" takes the first. Only without an exact match are beginnings compared, and then
        // just one may fit: "Si" would fit both and fail the step.
        std::vector<std::size_t> matches;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == s.target) matches.assign(1, i);
        if (matches.empty())
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (texts[i].rfind(s.target, 0) == 0) matches.push_back(i);
        if (matches.size() != 1) {
            std::string list;
            for (const std::string& t : texts) list += (list.empty() ? "\"" : ", \"") + t + "\"";
            return Fail(s, fmt::format("choose \"{}\": {} of the responses offered start so: {}", s.target,
                                       matches.empty() ? "none" : "more than one", list));
        }
        if (TryTap(world, *offered[matches[0]], frame, why)) {
            lastWhy_ = "chosen";
            return Result::Going;
        }
    } else if (Button* next = panel->ContinueButton(); next && next->gameObject().activeInHierarchy()) {
        // A Choose step comes this way too, when no responses are offered yet; lastWhy_ is not
        // "chosen" then, so the step looks again after the tap.
        if (TryTap(world, next->gameObject(), frame, why)) return Result::Going;
    }
    if (TimedOut(s, world, kTalkSeconds))
        return Fail(s, fmt::format("{}: the conversation did not get there in {:g} s{}",
                                   s.kind == Kind::Choose ? fmt::format("choose \"{}\"", s.target) : "continue", limit,
                                   why.empty() ? "" : " (" + why + ")"));
    return Result::Going;
}

// Plays a minigame either from recorded input or with the strategy for the scene. A recording is
// done when its input is used up, with no timeout and no look at the result; a strategy plays
// until a result panel shows, and the result must be the one the step asked for.
Pilot::Result Pilot::Play(const PilotStep& s, InputFeed& feed, World& world, std::uint64_t frame) {
    const std::string& scene = world.Get<SceneManager>().activeSceneName();
    if (s.kind == Kind::PlayRecorded) {
        if (!recorded_) {
            InputScript script = s.recorded;
            // Moves the recording so that its frame 1 falls on the present frame: for a step begun
            // at frame 500 it is delayed by 499. The script is a copy, so the step itself keeps
            // its own times.
            script.Delay(frame - 1);
            recorded_ = std::make_unique<ScriptedInput>(std::move(script));
        }
        recorded_->Feed(feed, world, frame);
        return recorded_->done() ? Result::Done : Result::Going;
    }
    if (!strategy_) {
        strategy_ = MinigameStrategy::For(scene, s.lose);
        if (!strategy_) return Fail(s, fmt::format("play: the scene \"{}\" is no minigame the pilot knows", scene));
    }
    const bool won = world.Find(kWonPanels[0]) || world.Find(kWonPanels[1]);
    const bool lost = world.Find(kLostPanel) != nullptr;
    if (won || lost) {
        // Winning when asked to win and losing when asked to lose are both right; the other two
        // cases fail the step.
        if (won == !s.lose) return Result::Done;
        return Fail(s, fmt::format("play {}: the minigame of \"{}\" was {}", s.lose ? "lose" : "win", scene,
                                   won ? "won" : "lost"));
    }
    if (TimedOut(s, world, kPlaySeconds))
        return Fail(s, fmt::format("play {}: \"{}\" had not ended after {:g} s", s.lose ? "lose" : "win", scene,
                                   s.timeout > 0 ? s.timeout : kPlaySeconds));
    // Leaves a start button's tap to finish before anything else is touched.
    if (tapFrame_ != 0 && frame <= tapFrame_ + 1) return Result::Going;
    tapFrame_ = 0;
    // Looked for on every frame, so a how-to-play panel with several buttons is closed one tap at
    // a time. The strategy gets its turn only when neither button can be tapped.
    for (const char* name : kStartButtons)
        if (GameObject* start = world.Find(name)) {
            std::string why;
            if (TryTap(world, *start, frame, why)) return Result::Going;
        }
    PilotFrame f{world, feed, frame, walker_};
    strategy_->Frame(f);
    // Each frame starts with holdStick false, so a strategy must ask for the stick every time it
    // wants it held; one frame without asking lets it go.
    if (f.holdStick)
        HoldStick(world, f.stick);
    else if (holdingStick_)
        ReleaseStick(world);
    return Result::Going;
}

// Keep stores a part of the dump's state under its name, and ExpectKept compares the same part
// with it later. Naming a part in a second Keep replaces the first copy.
Pilot::Result Pilot::Keep(const PilotStep& s, World& world) {
    WorldDump::Properties part;
    if (!WorldDump::StatePart(world, s.target, part))
        return Fail(s, fmt::format("{} {}: the dump's state has no part \"{}\"", s.kind == Kind::Keep ? "keep" : "expect",
                                   s.target, s.target));
    if (s.kind == Kind::Keep) {
        // All the keys asked for are checked before the others are removed, so a misspelt key
        // fails here and not in a later comparison. With no keys given the whole part is kept.
        if (!s.keys.empty()) {
            for (const std::string& key : s.keys)
                if (std::none_of(part.begin(), part.end(), [&](const auto& kv) { return kv.first == key; }))
                    return Fail(s, fmt::format("keep {}: the part has no key \"{}\"", s.target, key));
            std::erase_if(part, [&](const auto& kv) {
                return std::find(s.keys.begin(), s.keys.end(), kv.first) == s.keys.end();
            });
        }
        kept_[s.target] = std::move(part);
        return Result::Done;
    }
    const auto it = kept_.find(s.target);
    if (it == kept_.end()) return Fail(s, fmt::format("expect {} kept: no 'keep {}' came before", s.target, s.target));
    const WorldDump::Properties& before = it->second;
    // Only the keys that were kept count.
    std::erase_if(part, [&](const auto& kv) {
        return std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.first == kv.first; });
    });
    if (part == before) return Result::Done;
    // Builds the message in two passes: first the keys whose values differ now, then those that
    // were kept and have since gone.
    std::string changes;
    for (const auto& now : part) {
        const auto was = std::find_if(before.begin(), before.end(), [&](const auto& kv) { return kv.first == now.first; });
        const std::string old = was == before.end() ? "nothing" : was->second;
        if (old != now.second)
            changes += fmt::format("{}{} {} (was {})", changes.empty() ? "" : ", ", now.first, now.second, old);
    }
    for (const auto& then : before)
        if (std::none_of(part.begin(), part.end(), [&](const auto& kv) { return kv.first == then.first; }))
            changes += fmt::format("{}{} gone (was {})", changes.empty() ? "" : ", ", then.first, then.second);
    return Fail(s, fmt::format("expect {} kept: {}", s.target, changes));
}

// Works out whether a condition holds now, with `what` naming the condition and `actual` the state
// found, both for the messages. When it does not hold, `waiting` decides between failing at once
// and trying again on the next frame until the timeout.
Pilot::Result Pilot::Check(const PilotStep& s, World& world, bool waiting) {
    std::string actual;
    bool holds = false;
    std::string what;
    switch (s.kind) {
        case Kind::WaitScene:
            actual = world.Get<SceneManager>().activeSceneName();
            // The scene must be active with no other change pending, so that the next step does
            // not start in a scene about to be replaced.
            holds = actual == s.target && !world.Get<SceneManager>().isChangePending();
            what = fmt::format("scene \"{}\"", s.target);
            break;
        case Kind::WaitObject: {
            const bool gone = s.value == "gone";
            // Compares presence with the wish: a found object satisfies a plain wait, and a
            // missing one satisfies "gone".
            holds = (world.Find(s.target) != nullptr) != gone;
            actual = gone ? "still active" : "none is active";
            what = fmt::format("object \"{}\"{}", s.target, gone ? " gone" : "");
            break;
        }
        case Kind::WaitQuest:
        case Kind::ExpectQuest:
            // Number 0 asks about the quest as a whole; any other number asks about that entry of
            // it.
            actual = std::string(ToString(s.number == 0 ? Dialogue::GetQuestState(s.target)
                                                        : Dialogue::GetEntryState(s.target, s.number)));
            holds = actual == s.value;
            what = s.number == 0 ? fmt::format("quest \"{}\" {}", s.target, s.value)
                                 : fmt::format("quest \"{}\" entry {} {}", s.target, s.number, s.value);
            break;
        case Kind::WaitVariable:
        case Kind::ExpectVariable:
            actual = Dialogue::GetVariable(s.target).AsText();
            holds = actual == s.value;
            what = fmt::format("variable \"{}\" {}", s.target, s.value);
            break;
        case Kind::Expect: {
            WorldDump::Properties part;
            what = fmt::format("{} {} {}", s.target, s.key, s.value);
            if (!WorldDump::StatePart(world, s.target, part)) {
                actual = "no such part in the dump's state";
                break;
            }
            const auto it = std::find_if(part.begin(), part.end(), [&](const auto& kv) { return kv.first == s.key; });
            if (it == part.end()) {
                actual = fmt::format("the part has no key \"{}\"", s.key);
                break;
            }
            actual = it->second;
            // Texts stand in the dump within quotes, so a script may write the value plain: Ana
            // matches a dumped "Ana". Values that do not start with a quote must match as they
            // are.
            holds = actual == s.value || (!actual.empty() && actual[0] == '"' && actual == WorldDump::Quote(s.value));
            break;
        }
        case Kind::ExpectSave:
        case Kind::ExpectNoSave: {
            // Saves go to disk on a writer of their own: the check reads what is written.
            XMLOp::WaitForWrites();
            bool exists = false;
            const std::filesystem::path file = Application::PersistentDataPath() / SaveDataFile::FileName(s.number);
            const std::string content = ReadFile(file, exists);
            if (s.kind == Kind::ExpectNoSave) {
                holds = !exists;
                actual = "the file exists";
                what = fmt::format("save {} none", s.number);
            } else {
                // Looks for the value as a piece of the file's raw text, so it may be any fragment
                // of what was saved. The file is read again on each frame while the step waits.
                holds = exists && content.find(s.value) != std::string::npos;
                actual = exists ? "the file does not hold it" : "there is no file " + file.string();
                what = fmt::format("save {} has \"{}\"", s.number, s.value);
            }
            break;
        }
        default: break;
    }
    if (holds) return Result::Done;
    if (!waiting) return Fail(s, fmt::format("expect {}: it is {}", what, actual));
    // ExpectSave has a limit of its own; the timeout written in the step still goes before either
    // default.
    const float limit = s.kind == Kind::ExpectSave ? kExpectSaveSeconds : kWaitSeconds;
    if (TimedOut(s, world, limit))
        return Fail(s, fmt::format("{} {}: not so after {:g} s (it is {})", s.kind == Kind::ExpectSave ? "expect" : "wait",
                                   what, s.timeout > 0 ? s.timeout : limit, actual));
    return Result::Going;
}

}  // namespace cid
