/*
 * Hands TriggersPersist a reference to the process-wide SaveData::auntTriggers, so what is written
 * through it goes into the next save.
 */
#include "game/save/AuntTriggersPersist.h"

#include "game/save/SaveData.h"
#include "platform/content/FieldCodecs.h"

namespace cid {

CID_REGISTER_COMPONENT(AuntTriggersPersist);

void AuntTriggersPersist::DeclareFields(FieldSet<AuntTriggersPersist>& f) {
    f.Method("Collect", &AuntTriggersPersist::Collect);
}

std::optional<std::vector<std::string>>& AuntTriggersPersist::List() { return SaveData::auntTriggers; }

}  // namespace cid
