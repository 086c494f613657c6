/*
 * Lists the component's two strings and its setter under the names by which they can be reached,
 * and registers the type.
 */
#include "platform/dialogue/OverrideActorName.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

void OverrideActorName::DeclareFields(FieldSet<OverrideActorName>& f) {
    f.Add("actor", &OverrideActorName::actor).Add("overrideName", &OverrideActorName::overrideName);
    f.Method("SetOverrideName", &OverrideActorName::SetOverrideName);
}
CID_REGISTER_COMPONENT(OverrideActorName);

}  // namespace cid
