#pragma once
// A point of the report maze: which corridors leave it, along the world's axes
// (left -x, right +x, forward +z, back -z). The avatar takes these on arrival.

#include "platform/core/Behaviour.h"

namespace cid {

class MazePosition : public Behaviour {
public:
    bool turnLeft = false;
    bool turnRight = false;
    bool turnForward = false;
    bool turnBack = false;

    static void DeclareFields(FieldSet<MazePosition>& f);
};

}  // namespace cid
