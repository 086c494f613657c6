/*
 * Lets content fill in a scripted action on a component and start it by name.
 */
#include "platform/dialogue/ScriptedActionComponent.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/Dialogue.h"

namespace cid {

void ScriptedActionComponent::DeclareFields(FieldSet<ScriptedActionComponent>& f) {
    DeclareActionFields(f);
    // The cast picks the overload without arguments, since Run is overloaded.
    f.Method("Run", static_cast<void (ScriptedActionComponent::*)()>(&ScriptedActionComponent::Run));
}
CID_REGISTER_COMPONENT(ScriptedActionComponent);

void ScriptedActionComponent::Run() { Dialogue::Run(*this); }

}  // namespace cid
