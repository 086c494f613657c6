#pragma once
// The state machine an animator runs, as content files describe it: typed parameters,
// states that each play a clip, and transitions taken when their conditions hold.

#include <array>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/content/EnumNames.h"

namespace cid {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::array names{"Float", "Int", "Bool", "Trigger"};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array names{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    static void DeclareFields(FieldSet<AnimatorParameter>& f);
};

// If / IfNot test a bool or trigger; the others compare a float or integer with
// `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static void DeclareFields(FieldSet<AnimatorCondition>& f);
};

// From the state named `from` (empty: from any other state) to `to`, when every
// condition holds and, with `hasExitTime`, once the clip reached `exitTime` (normalised).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;

    static void DeclareFields(FieldSet<AnimatorTransition>& f);
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;

    static void DeclareFields(FieldSet<AnimatorState>& f);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    static void DeclareFields(FieldSet<AnimatorController>& f);
};

}  // namespace cid
