/*
 * Registers the component and names its four corridor flags as fields; the avatar copies them when
 * it arrives at the point.
 */
#include "game/minigames/maze/MazePosition.h"

#include "platform/content/FieldCodecs.h"

namespace cid {

CID_REGISTER_COMPONENT(MazePosition);

void MazePosition::DeclareFields(FieldSet<MazePosition>& f) {
    f.Add("turnLeft", &MazePosition::turnLeft)
        .Add("turnRight", &MazePosition::turnRight)
        .Add("turnForward", &MazePosition::turnForward)
        .Add("turnBack", &MazePosition::turnBack);
}

}  // namespace cid
