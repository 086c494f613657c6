#pragma once
// The memory of used action spots in one scene: sits on the object that groups the
// scene's spots as descendants. After every use of a zone it records the names of the
// descendants still active in the hierarchy; on every later entry it switches each
// descendant on or off by that record, so a used spot never comes back.
//
// A recording is made at once when a zone is used, leaving out objects already on their
// way out (a zone whose scripted action changes scene is recorded before the scene
// goes), and again two tenths of a second later, once zones that remove themselves
// with a delay are gone. On entry the spots missing from the record go off
// at once, so none can be used in the tenth of a second before the full record applies
// (after the scene's quest managers had their first frame).
//
// The subclasses only name the process-wide list they keep.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class TriggersPersist : public Behaviour {
public:
    // The own object followed by its descendants, as last collected.
    std::vector<Handle<GameObject>> allChildren;
    std::vector<std::string> triggersName;

    static constexpr double kDelay = 0.1;

    void Collect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual std::optional<std::vector<std::string>>& List() = 0;

private:
    void Gather(GameObject& object, bool activeOnly);
    void Record();
    bool Listed(const std::string& name);
    Routine Apply();
    Routine RecordLater();
};

}  // namespace cid
