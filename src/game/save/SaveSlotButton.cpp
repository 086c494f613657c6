#include "game/save/SaveSlotButton.h"

#include <optional>
#include <string>

#include "game/save/LoadData.h"
#include "game/save/SaveData.h"
#include "game/save/SaveSlotSummary.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(SaveSlotButton);

void SaveSlotButton::DeclareFields(FieldSet<SaveSlotButton>& f) {
    f.Add("ID", &SaveSlotButton::ID).Add("summary", &SaveSlotButton::summary);
    f.Method("Save", &SaveSlotButton::Save);
}

void SaveSlotButton::OnEnable() { Tell(); }

// What the slot holds, as the title's load button of the same slot will tell it.
void SaveSlotButton::Tell() {
    Text* told = summary.get();
    if (!told) return;
    const LoadData* loader = LoadData::Find(world());
    if (!loader || !loader->checkSaveData(ID)) {
        told->text = SaveSlotSummary::kEmpty;
        return;
    }
    std::string problem;
    const std::optional<SaveDataFile> record = loader->Read(ID, problem);
    told->text = record ? SaveSlotSummary::Describe(*record, loader->PlaceName(record->SceneID),
                                                    SaveSlotSummary::SavedAt(ID))
                        : SaveSlotSummary::kDamaged;
}

void SaveSlotButton::Save() {
    SaveData* saver = world().FindObjectOfType<SaveData>();
    // Without the dialogue service a save would keep the previous one: say it was not saved.
    const bool saved = saver && Dialogue::IsAvailable();
    if (saved) saver->Save(ID);
    if (Text* told = summary.get()) told->text = saved ? kSaved : kNotSaved;
}

}  // namespace cid
