#pragma once
// The used-spot memory of the aunt's house: keeps SaveData::auntTriggers.

#include "game/save/TriggersPersist.h"

namespace cid {

class AuntTriggersPersist : public TriggersPersist {
public:
    static void DeclareFields(FieldSet<AuntTriggersPersist>& f);

protected:
    std::optional<std::vector<std::string>>& List() override;
};

}  // namespace cid
