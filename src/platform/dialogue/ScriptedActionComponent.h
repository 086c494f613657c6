#pragma once
// A scripted action on a scene object, run on request: by a zone, or by a button or
// animation event through the operation "Run". Content sets its fields directly:
//
//   - type: ScriptedActionComponent
//     entryStates:
//       - {title: Reciclagem, entry: 1, state: success}
//     variables:
//       - {name: Sucata, operation: Add, value: 1}

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/dialogue/ScriptedAction.h"

namespace cid {

class ScriptedActionComponent : public Behaviour, public ScriptedAction {
public:
    static void DeclareFields(FieldSet<ScriptedActionComponent>& f);

    // Does nothing without a Dialogue Manager.
    void Run();
    using ScriptedAction::Run;
};

}  // namespace cid
