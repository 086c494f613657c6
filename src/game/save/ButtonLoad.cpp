#include "game/save/ButtonLoad.h"

#include "game/save/LoadData.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(ButtonLoad);

namespace {

// The player's own volumes are kept: these are only a first start's values.
void DefaultVolume(const char* key, float value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, value);
}

}  // namespace

void ButtonLoad::DeclareFields(FieldSet<ButtonLoad>& f) {
    f.Add("ID", &ButtonLoad::ID).Add("message", &ButtonLoad::message);
    f.Method("TaskOnClick", &ButtonLoad::TaskOnClick);
}

void ButtonLoad::Start() {
    GameObject* saver = world().Find("SaveManager");
    if (!saver) return;
    loadScript = Handle<LoadData>(saver->GetComponent<LoadData>());
    const LoadData* loader = loadScript.get();
    if (!loader || !loader->checkSaveData(ID)) return;
    DefaultVolume("volumeFX", kVolumeFX);
    DefaultVolume("volumeInterface", kVolumeInterface);
    DefaultVolume("volumeMusic", kVolumeMusic);
    if (Button* button = GetComponent<Button>()) button->interactable = true;
}

void ButtonLoad::TaskOnClick() {
    LoadData* loader = loadScript.get();
    if (!loader || loader->Load(ID)) return;
    if (Text* text = message.get()) text->text = LoadData::kRefused;
}

}  // namespace cid
