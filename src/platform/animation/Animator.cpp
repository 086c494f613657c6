/*
 * Plays clips as a state machine: it keeps time in the current state, moves between states on
 * parameter conditions, and sends clip events to the object's behaviours. Awake sorts the events
 * and enters the default state. Each Update takes at most one transition and then advances time,
 * firing the events the step crosses. Parameters are copied from the controller on first use, so
 * they can be set before Awake. An event's receiver may change the state or destroy the animator,
 * so Fire reports whether the caller may go on.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {

CID_REGISTER_COMPONENT(Animator);

void AnimationEvent::DeclareFields(FieldSet<AnimationEvent>& f) {
    f.Add("time", &AnimationEvent::time).Add("function", &AnimationEvent::function);
    f.Add("intParameter", &AnimationEvent::intParameter).Add("floatParameter", &AnimationEvent::floatParameter);
    f.Add("stringParameter", &AnimationEvent::stringParameter);
}

void AnimationClip::DeclareFields(FieldSet<AnimationClip>& f) {
    f.Add("length", &AnimationClip::length).Add("loop", &AnimationClip::loop).Add("events", &AnimationClip::events);
}

void AnimatorParameter::DeclareFields(FieldSet<AnimatorParameter>& f) {
    f.Add("name", &AnimatorParameter::name).Add("type", &AnimatorParameter::type);
    f.Add("defaultFloat", &AnimatorParameter::defaultFloat).Add("defaultInt", &AnimatorParameter::defaultInt);
    f.Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::DeclareFields(FieldSet<AnimatorCondition>& f) {
    f.Add("parameter", &AnimatorCondition::parameter).Add("mode", &AnimatorCondition::mode);
    f.Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::DeclareFields(FieldSet<AnimatorTransition>& f) {
    f.Add("from", &AnimatorTransition::from).Add("to", &AnimatorTransition::to);
    f.Add("conditions", &AnimatorTransition::conditions).Add("hasExitTime", &AnimatorTransition::hasExitTime);
    f.Add("exitTime", &AnimatorTransition::exitTime);
}

void AnimatorState::DeclareFields(FieldSet<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name).Add("clip", &AnimatorState::clip).Add("speed", &AnimatorState::speed);
}

void AnimatorController::DeclareFields(FieldSet<AnimatorController>& f) {
    f.Add("parameters", &AnimatorController::parameters).Add("states", &AnimatorController::states);
    f.Add("transitions", &AnimatorController::transitions).Add("defaultState", &AnimatorController::defaultState);
}

void Animator::DeclareFields(FieldSet<Animator>& f) {
    f.Add("controller", &Animator::controller).Add("speed", &Animator::speed);
}

namespace {

// A clip must have some length for time to be measured against it.
constexpr double kShortestClip = 1e-4;
// A frame far longer than a looping clip fires each event at most this many times.
constexpr double kMostLoopsPerFrame = 64;

// A clip of length 0 counts as 0.0001 seconds, which keeps the divisions in normalizedTime and
// Advance finite.
double ClipLength(const AnimationClip& clip) { return std::max<double>(clip.length, kShortestClip); }

}  // namespace

// ---------------------------------------------------------------------------------
// Parameters

void Animator::PrepareParameters() const {
    if (parametersReady_) return;
    // Set before the loop because Find calls this method; with the flag still false the two would
    // call each other without end.
    parametersReady_ = true;
    for (const AnimatorParameter& p : controller.parameters) {
        // Of several parameters with the same name, the first one listed is kept.
        if (Find(p.name)) continue;
        parameters_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
}

const std::vector<Animator::Parameter>& Animator::parameters() const {
    PrepareParameters();
    return parameters_;
}

// The result points into parameters_, so it must not be kept across a Writable call that adds a
// parameter and may move the storage.
Animator::Parameter* Animator::Find(std::string_view name) const {
    PrepareParameters();
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

Animator::Parameter* Animator::Writable(std::string_view name, AnimatorParameterType type, bool triggerToo) {
    Parameter* p = Find(name);
    if (!p) {
        // An unknown name is added with the type of the setter that used it, and from then on
        // setters of another type are refused with a warning.
        parameters_.push_back({std::string(name), type});
        return &parameters_.back();
    }
    if (p->type == type || (triggerToo && p->type == AnimatorParameterType::Trigger)) return p;
    Log::Warningf("Animator on {}: parameter \"{}\" has another type", gameObject().name(), name);
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Writable(name, AnimatorParameterType::Float)) p->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    // Types are not converted: reading an Int parameter here gives 0, as an unknown name does.
    return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Writable(name, AnimatorParameterType::Int)) p->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    // The last argument lets a Trigger be written as a Bool, so setting one to true arms it just
    // as SetTrigger does.
    if (Parameter* p = Writable(name, AnimatorParameterType::Bool, true)) p->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->b;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that names it is taken, or until it is reset.
    if (Parameter* p = Writable(name, AnimatorParameterType::Trigger)) p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, AnimatorParameterType::Trigger)) p->b = false;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

bool Animator::Holds(const AnimatorCondition& c) const {
    const Parameter* p = Find(c.parameter);
    // An unknown parameter fails every mode, even IfNot and NotEqual.
    if (!p) return false;
    // For If and IfNot a number counts as true when it is not zero, so 0.5 and -1 both do.
    const bool flag = p->type == AnimatorParameterType::Float ? p->f != 0
                      : p->type == AnimatorParameterType::Int ? p->i != 0
                                                              : p->b;
    const double value = p->type == AnimatorParameterType::Int ? p->i : p->f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return flag;
        case AnimatorConditionMode::IfNot: return !flag;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals: return value == c.threshold;
        case AnimatorConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// States

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    // An empty result means no state, and Update and normalizedTime test for that before they
    // index the states. A state with an empty name reads the same way and is not played.
    return state_ >= 0 && state_ < static_cast<int>(controller.states.size()) ? controller.states[state_].name : none;
}

float Animator::normalizedTime() const {
    if (currentState().empty()) return 0;
    // Looping time is not wrapped: 5 seconds into a 2 second loop gives 2.5. An exit time of 1.5
    // is therefore met halfway through the second round.
    return static_cast<float>(time_ / ClipLength(controller.states[state_].clip));
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Counted even when the same state is entered again, so Fire can notice a restart from inside
    // an event.
    ++stateChanges_;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warningf("Animator on {}: no state named \"{}\"", gameObject().name(), state);
        return;
    }
    // Play at 0.5 in a 4 second clip starts at 2 seconds; a negative value starts at 0. Events
    // before that point are not fired.
    Enter(index, std::max(0.0f, normalizedTime) * ClipLength(controller.states[index].clip));
}

void Animator::Awake() {
    PrepareParameters();
    // Events fire in time order within a frame, whatever order the content lists them.
    for (AnimatorState& s : controller.states)
        std::stable_sort(s.clip.events.begin(), s.clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A state chosen by Play before Awake is kept.
    if (state_ < 0 && !controller.states.empty()) {
        const int start = controller.defaultState.empty() ? 0 : FindState(controller.defaultState);
        if (start < 0) Log::Warningf("Animator on {}: no default state \"{}\"", gameObject().name(),
                                     controller.defaultState);
        // A default name that matches no state falls back to the first one, after the warning.
        Enter(std::max(start, 0), 0);
    }
}

void Animator::Update() {
    if (currentState().empty()) return;
    TakeTransition();
    // Computed after the transition, so the new state's speed applies at once. A frame of 0.02
    // seconds with speed 2 and state speed 0.5 advances 0.02 seconds.
    const double step = static_cast<double>(world().time().deltaTime) * speed * controller.states[state_].speed;
    Advance(step);
}

void Animator::TakeTransition() {
    const std::string& current = controller.states[state_].name;
    for (const AnimatorTransition& t : controller.transitions) {
        // A transition from any state never restarts the state it leads to.
        if (t.from.empty() ? t.to == current : t.from != current) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // A transition without conditions passes this test, so only its exit time, if it has one,
        // holds it back. Among several that pass, the first listed wins.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
        const int target = FindState(t.to);
        // Checked before the triggers are cleared, so a transition to an unknown state uses none
        // of them up.
        if (target < 0) continue;
        // Only the triggers named by the transition being taken are used up; others stay set for a
        // later one.
        for (const AnimatorCondition& c : t.conditions)
            if (Parameter* p = Find(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->b = false;
        Enter(target, 0);
        return;
    }
}

void Animator::Advance(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative steps; a negative
    // speed holds the clip still.
    if (!(seconds > 0)) return;
    const AnimationClip& clip = controller.states[state_].clip;
    const double length = ClipLength(clip);
    const double from = time_;
    // Once a clip that does not loop has reached its end, its last events must not fire again.
    if (!clip.loop && from >= length) return;
    const double to = clip.loop ? from + seconds : std::min(from + seconds, length);
    // Stored before any event fires, so a receiver sees the new time and a Play it calls is not
    // overwritten.
    time_ = to;
    const std::size_t count = clip.events.size();
    if (!clip.loop) {
        // The frame that reaches the end also fires events placed at the very end.
        const bool ended = to >= length;
        for (std::size_t i = 0; i < count; ++i) {
            const double at = controller.states[state_].clip.events[i].time;
            // The start of the step counts and its end does not, so an event at 0.5 is skipped by
            // the step from 0.48 to 0.5 and fired by the next one, once in all. An event placed
            // past the clip's length does not fire here.
            if (at >= from && (at < to || (ended && at <= length)) && !Fire(i)) return;
        }
        return;
    }
    // An event at the very end of a loop falls at the next loop's start: begin one
    // loop early to catch it.
    const double first = std::floor(from / length) - 1;
    // time_ has already moved by the whole step, so events beyond this limit are dropped, not
    // delayed.
    const double last = std::min(std::floor(to / length), first + kMostLoopsPerFrame);
    for (double loop = std::max(first, 0.0); loop <= last; ++loop)
        for (std::size_t i = 0; i < count; ++i) {
            // In a loop, an event placed past the clip's length is treated as if it stood at the
            // end.
            const double offset = std::min<double>(controller.states[state_].clip.events[i].time, length);
            const double at = loop * length + offset;
            if (at >= from && at < to && !Fire(i)) return;
        }
}

bool Animator::Fire(std::size_t index) {
    const AnimationEvent& e = controller.states[state_].clip.events[index];
    MethodArgument arg;
    arg.i = e.intParameter;
    arg.f = e.floatParameter;
    arg.s = e.stringParameter;
    arg.b = e.intParameter != 0;
    // All values are filled in, but the kind names one: text first, then a nonzero float, then a
    // nonzero integer. Integer 3 with float 0.5 gives Float.
    arg.kind = !arg.s.empty()        ? MethodArgument::Kind::String
               : arg.f != 0          ? MethodArgument::Kind::Float
               : arg.i != 0          ? MethodArgument::Kind::Int
                                     : MethodArgument::Kind::None;
    // Copied because the receiver may change the controller or destroy this animator, and the name
    // is needed again for the warning.
    const std::string function = e.function;
    const Handle<Animator> self(this);
    const std::uint32_t changes = stateChanges_;
    if (!gameObject().SendMessage(function, arg))
        Log::Warningf("animation event \"{}\" on {} has no receiver", function, gameObject().name());
    // The handle is tested first, since the members of a destroyed animator must not be read.
    // False tells Advance to drop the rest of the step's events, because they belong to a state
    // that was left or restarted, or to an animator that no longer runs.
    return self && stateChanges_ == changes && runnable();
}

}  // namespace cid
