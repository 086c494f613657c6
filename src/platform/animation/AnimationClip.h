#pragma once
// A clip as the animator plays it: a length, whether it loops, and the events along it.
// The pose itself is the renderer's business; the runtime only keeps time.

#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace cid {

// Calls the operation `function` on the behaviours of the animator's object when
// playback crosses `time` (seconds into the clip). The target's own signature decides
// which parameter it takes.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;

    static void DeclareFields(FieldSet<AnimationEvent>& f);
};

struct AnimationClip {
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;

    static void DeclareFields(FieldSet<AnimationClip>& f);
};

}  // namespace cid
