#pragma once
// The skins the avatar may wear and the one it wears, for the whole process. On "Main
// Canvas", or on the avatar itself so that every scene shows the worn skin: shows the
// worn skin on the avatar and its preview picture in the shop.
//
// The list of owned skins has one entry per skin mesh of the avatar and is made on
// first use with only the worn skin owned. Numbers outside the avatar's skins are never
// owned and never written; a worn number outside them (an old save) shows skin 0 and
// stays stored as it was.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Image;

class ChangeSkinScript : public Behaviour {
public:
    static int selectedSkin;
    static std::optional<std::vector<bool>> unlockedSkins;

    Handle<GameObject> player;
    std::vector<Handle<GameObject>> playerSkins;
    // A preview picture per skin number for each gender; a missing one is no picture.
    std::vector<std::string> maleSprites;
    std::vector<std::string> femaleSprites;
    Handle<Image> playerImage;

    bool IsUnlocked(int index);
    std::string GetSprite(int index) const;
    // Owns and wears skin `index`; an unknown number keeps the worn skin on.
    void ChangeSkin(int index);

    // A new game: skin 0 worn and the only one owned.
    static void ResetSkins();

    void Start() override;

    static void DeclareFields(FieldSet<ChangeSkinScript>& f);

private:
    // Finds the avatar's skins and makes the list, once.
    void Prepare();
    bool Known(int index) const { return index >= 0 && static_cast<std::size_t>(index) < playerSkins.size(); }
    void Wear(int index);
    bool prepared_ = false;
};

}  // namespace cid
