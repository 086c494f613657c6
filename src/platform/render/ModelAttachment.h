#pragma once
// Puts its object on a named point of a model (a lamp's light, the top of a person's
// head), as its place under the parent that draws that model.

#include "platform/content/ModelRef.h"
#include "platform/core/Behaviour.h"

namespace cid {

class ModelAttachment : public Behaviour {
public:
    ModelPointRef point;

    void Awake() override;

    static void DeclareFields(FieldSet<ModelAttachment>& f);
};

}  // namespace cid
