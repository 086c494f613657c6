#pragma once
// Runs an animation controller on its object: named float, integer, bool and trigger
// parameters that behaviours set and read back, one current state whose clip time
// advances with the scaled frame time (× `speed` × the state's speed), transitions
// taken at most one per frame, and clip events that call an operation by name on the
// object's behaviours, once each time playback crosses them.
//
// A parameter the controller does not declare is created by its first setter, so the
// game's writes are never lost; reading an unknown parameter gives 0 or false.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace cid {

class Animator : public Behaviour {
public:
    AnimatorController controller;
    float speed = 1;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // The controller's parameters, then those made by setters, in that order.
    const std::vector<Parameter>& parameters() const;

    // Switches to the state now, at `normalizedTime` of its clip.
    void Play(std::string_view state, float normalizedTime = 0);
    // Empty while the controller has no state.
    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Clip time over clip length; a looping clip counts past 1 with each loop.
    float normalizedTime() const;

    void Awake() override;
    void Update() override;

    static void DeclareFields(FieldSet<Animator>& f);

private:
    void PrepareParameters() const;
    Parameter* Find(std::string_view name) const;
    Parameter* Writable(std::string_view name, AnimatorParameterType type, bool triggerToo = false);
    bool Holds(const AnimatorCondition& condition) const;
    int FindState(std::string_view name) const;
    void Enter(int state, double time);
    void TakeTransition();
    void Advance(double seconds);
    // False when the event changed the state or stopped or removed this animator.
    bool Fire(std::size_t event);

    mutable std::vector<Parameter> parameters_;
    mutable bool parametersReady_ = false;
    int state_ = -1;
    double time_ = 0;  // seconds into the current state's clip
    std::uint32_t stateChanges_ = 0;
};

}  // namespace cid
