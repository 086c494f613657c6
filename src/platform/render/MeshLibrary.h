#pragma once
// The shapes of renderers' own part lists, one per distinct list for the life of the
// process: the copies of a template share one, and a renderer keeps a pointer to it,
// so the parts are looked at once per renderer rather than at every draw. Used from
// the main thread.

#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"

namespace cid {

class MeshLibrary {
public:
    static const MeshShape& Shared(const Mesh& mesh);
};

}  // namespace cid
