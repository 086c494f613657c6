/*
 * Prepares a button for one save slot and starts the load on a click. Start keeps the loader in
 * loadScript for TaskOnClick and stops early when the slot has no file. The button is enabled on
 * the file's existence alone; Read checks the contents only for the summary, so a damaged save can
 * still be clicked and is then refused by Load.
 */
#include "game/save/ButtonLoad.h"

#include "game/save/LoadData.h"
#include "game/save/SaveSlotSummary.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"

namespace cid {

CID_REGISTER_COMPONENT(ButtonLoad);

namespace {

// The player's own volumes are kept: these are only a first start's values.
void DefaultVolume(const char* key, float value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, value);
}

}  // namespace

void ButtonLoad::DeclareFields(FieldSet<ButtonLoad>& f) {
    f.Add("ID", &ButtonLoad::ID).Add("message", &ButtonLoad::message).Add("summary", &ButtonLoad::summary);
    f.Method("TaskOnClick", &ButtonLoad::TaskOnClick);
}

void ButtonLoad::Start() {
    const LoadData* loader = LoadData::Find(world());
    if (!loader) return;
    loadScript = Handle<LoadData>(loader);
    Text* told = summary.get();
    if (!loader->checkSaveData(ID)) {
        if (told) told->text = SaveSlotSummary::kEmpty;
        return;
    }
    DefaultVolume("volumeFX", kVolumeFX);
    DefaultVolume("volumeInterface", kVolumeInterface);
    DefaultVolume("volumeMusic", kVolumeMusic);
    if (Button* button = GetComponent<Button>()) button->interactable = true;
    if (!told) return;
    std::string problem;
    const std::optional<SaveDataFile> record = loader->Read(ID, problem);
    // The scene index is within the build list here, since Read returns a record only after
    // Validate has passed it.
    told->text = record ? SaveSlotSummary::Describe(*record, loader->PlaceName(record->SceneID), SaveSlotSummary::SavedAt(ID))
                        : SaveSlotSummary::kDamaged;
}

void ButtonLoad::TaskOnClick() {
    LoadData* loader = loadScript.get();
    // Without a loader the click does nothing; the message is written only when Load itself
    // returns false.
    if (!loader || loader->Load(ID)) return;
    if (Text* text = message.get()) text->text = LoadData::kRefused;
}

}  // namespace cid
