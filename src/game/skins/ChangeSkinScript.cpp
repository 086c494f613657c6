/*
 * Keeps one process-wide record of the worn and owned skins and applies it to the avatar of the
 * current scene. Prepare collects the avatar's skin objects and, if no owned list exists yet,
 * builds one. Start, IsUnlocked and ChangeSkin call it first, because Known measures a number
 * against that collection. ChangeSkin writes the shared state and then calls Wear, which touches
 * only the scene objects and the preview picture.
 */
#include "game/skins/ChangeSkinScript.h"

#include "game/SceneNames.h"
#include "game/player/PlayerManagerScript.h"
#include "game/skins/SkinMesh.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Image.h"

namespace cid {

CID_REGISTER_COMPONENT(ChangeSkinScript);

int ChangeSkinScript::selectedSkin = 0;
std::optional<std::vector<bool>> ChangeSkinScript::unlockedSkins;

namespace {

// Dropping the list, rather than clearing its entries, lets the next component that prepares
// itself size it anew.
const bool kResetRegistered = StaticState::Register("ChangeSkinScript", [] {
    ChangeSkinScript::selectedSkin = 0;
    ChangeSkinScript::unlockedSkins.reset();
});

// The worn skin and the owned ones (null before the shop or a load made the list).
const bool kDumped = WorldDump::AddState("skins", [](World&, WorldDump::Properties& out) {
    out.emplace_back("selected", std::to_string(ChangeSkinScript::selectedSkin));
    std::vector<std::string> owned;
    if (ChangeSkinScript::unlockedSkins)
        for (const bool u : *ChangeSkinScript::unlockedSkins) owned.emplace_back(u ? "true" : "false");
    out.emplace_back("unlocked", ChangeSkinScript::unlockedSkins ? WorldDump::Array(owned) : "null");
});

}  // namespace

void ChangeSkinScript::DeclareFields(FieldSet<ChangeSkinScript>& f) {
    f.Add("maleSprites", &ChangeSkinScript::maleSprites)
        .Add("femaleSprites", &ChangeSkinScript::femaleSprites)
        .Add("playerImage", &ChangeSkinScript::playerImage);
}

void ChangeSkinScript::Start() {
    Prepare();
    Wear(Known(selectedSkin) ? selectedSkin : 0);
}

void ChangeSkinScript::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    GameObject* avatar =
        gameObject().CompareTag(names::kPlayerTag) ? &gameObject() : world().FindWithTag(names::kPlayerTag);
    if (avatar) {
        player = Handle<GameObject>(avatar);
        std::vector<SkinMesh*> skins;
        avatar->GetComponentsInChildren(skins, true);
        for (SkinMesh* s : skins) playerSkins.emplace_back(&s->gameObject());
    }
    // A list that already exists, from another component or a loaded save, is kept. A new one for
    // four skins with skin 2 worn becomes false, false, true, false.
    if (!unlockedSkins) {
        unlockedSkins = std::vector<bool>(playerSkins.size(), false);
        if (Known(selectedSkin)) (*unlockedSkins)[static_cast<std::size_t>(selectedSkin)] = true;
    }
}

bool ChangeSkinScript::IsUnlocked(int index) {
    Prepare();
    // Both bounds matter: Known checks the avatar's skins, but the shared list may be shorter, and
    // a skin past its end counts as not owned.
    return Known(index) && static_cast<std::size_t>(index) < unlockedSkins->size() &&
           (*unlockedSkins)[static_cast<std::size_t>(index)];
}

std::string ChangeSkinScript::GetSprite(int index) const {
    const std::vector<std::string>& sprites = PlayerManagerScript::isMale ? maleSprites : femaleSprites;
    return index >= 0 && static_cast<std::size_t>(index) < sprites.size() ? sprites[static_cast<std::size_t>(index)]
                                                                         : std::string();
}

void ChangeSkinScript::ChangeSkin(int index) {
    Prepare();
    if (!Known(index)) {
        Wear(Known(selectedSkin) ? selectedSkin : 0);
        return;
    }
    // Grows a short list before the write below. With 3 entries, 5 skins and index 4 it becomes 5
    // long; entry 3 stays false and entry 4 turns true.
    if (static_cast<std::size_t>(index) >= unlockedSkins->size()) unlockedSkins->resize(playerSkins.size(), false);
    (*unlockedSkins)[static_cast<std::size_t>(index)] = true;
    selectedSkin = index;
    Wear(index);
}

void ChangeSkinScript::Wear(int index) {
    // Switching the others off in the same pass leaves at most one skin active. A skin object that
    // no longer exists is stepped over.
    for (std::size_t i = 0; i < playerSkins.size(); ++i)
        if (GameObject* skin = playerSkins[i].get()) skin->SetActive(static_cast<int>(i) == index);
    if (Image* preview = playerImage.get()) preview->sprite = GetSprite(index);
}

// Changes only the statics, so the avatar looks the same until a component next calls Wear. The
// list keeps its length: 4 entries become true, false, false, false.
void ChangeSkinScript::ResetSkins() {
    selectedSkin = 0;
    if (!unlockedSkins) return;
    unlockedSkins->assign(unlockedSkins->size(), false);
    if (!unlockedSkins->empty()) unlockedSkins->front() = true;
}

}  // namespace cid
