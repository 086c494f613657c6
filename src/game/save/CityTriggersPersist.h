#pragma once
// The used-spot memory of the city: keeps SaveData::cityTriggers.

#include "game/save/TriggersPersist.h"

namespace cid {

class CityTriggersPersist : public TriggersPersist {
public:
    static void DeclareFields(FieldSet<CityTriggersPersist>& f);

protected:
    std::optional<std::vector<std::string>>& List() override;
};

}  // namespace cid
