#pragma once
// Marks one of the avatar's alternative body meshes. Skin numbers are the positions of
// these marks below the avatar, inactive ones included, in hierarchy order.

#include "platform/core/Behaviour.h"

namespace cid {

class SkinMesh : public Behaviour {
public:
    static void DeclareFields(FieldSet<SkinMesh>&) {}
};

}  // namespace cid
