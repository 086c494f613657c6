/*
 * Hands TriggersPersist a reference to the process-wide SaveData::cityTriggers, so what is written
 * through it goes into the next save.
 */
#include "game/save/CityTriggersPersist.h"

#include "game/save/SaveData.h"
#include "platform/content/FieldCodecs.h"

namespace cid {

CID_REGISTER_COMPONENT(CityTriggersPersist);

void CityTriggersPersist::DeclareFields(FieldSet<CityTriggersPersist>& f) {
    f.Method("Collect", &CityTriggersPersist::Collect);
}

std::optional<std::vector<std::string>>& CityTriggersPersist::List() { return SaveData::cityTriggers; }

}  // namespace cid
