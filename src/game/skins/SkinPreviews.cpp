/*
 * Builds one small photo set per skin and lets a camera render each into a named texture. Update
 * retries Make until an avatar exists, then disables the component. Make lays the slots out in a
 * row, CopyLook rebuilds a skin's visible parts in its slot, and AddCamera points a camera at
 * them. The texture takes the name that GetSprite returns, which is how the shop's images find it.
 */
#include "game/skins/SkinPreviews.h"

#include <vector>

#include "game/SceneNames.h"
#include "game/skins/ChangeSkinScript.h"
#include "game/skins/SkinMesh.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace cid {

CID_REGISTER_COMPONENT(SkinPreviews);

void SkinPreviews::DeclareFields(FieldSet<SkinPreviews>& f) {
    f.Add("roomPosition", &SkinPreviews::roomPosition).Add("pictureSize", &SkinPreviews::pictureSize);
}

// The avatar may be made after this behaviour's first frame: look until it is there.
void SkinPreviews::Update() {
    if (!made_) made_ = Make();
    if (made_) SetEnabled(false);
}

bool SkinPreviews::Make() {
    GameObject* avatar = world().FindWithTag(names::kPlayerTag);
    if (!avatar) return false;
    const ChangeSkinScript* changer = avatar->GetComponent<ChangeSkinScript>();
    // Without a ChangeSkinScript there are no picture names to draw into, so this counts as done
    // and Update stops trying.
    if (!changer) return true;
    std::vector<SkinMesh*> skins;
    avatar->GetComponentsInChildren(skins, true);
    GameObject& room = world().CreateObject("Provador");
    room.transform().SetPosition(roomPosition);
    // The loop index is the skin number, as the search includes inactive skins just as
    // ChangeSkinScript's does. A skin with no picture is skipped but its place stays empty: skin 3
    // stands at x = 30 either way.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const std::string picture = changer->GetSprite(static_cast<int>(i));
        if (picture.empty()) continue;
        GameObject& slot = world().CreateObject(picture, &room.transform());
        slot.transform().SetLocalPosition({kSpacing * static_cast<float>(i), 0, 0});
        GameObject& look = world().CreateObject(skins[i]->gameObject().name(), &slot.transform());
        CopyLook(skins[i]->transform(), look.transform());
        AddCamera(slot.transform(), picture);
    }
    return true;
}

// The copy stands at the slot's origin, facing +z like the avatar's own models.
void SkinPreviews::CopyLook(const Transform& from, Transform& into) {
    // Recurses through the children, copying only renderers and local placement. No SkinMesh is
    // added, so the copies are not marked as skins.
    GameObject& copy = into.gameObject();
    if (const MeshRenderer* mesh = from.gameObject().GetComponent<MeshRenderer>()) {
        MeshRenderer& drawn = copy.AddComponent<MeshRenderer>();
        drawn.SetMesh(mesh->mesh());
        drawn.SetModel(mesh->model());
        drawn.color = mesh->color;
        drawn.texture = mesh->texture;
    }
    for (const Transform* child : from.children()) {
        GameObject& part = world().CreateObject(child->gameObject().name(), &into);
        part.transform().SetLocalPosition(child->localPosition());
        part.transform().SetLocalRotation(child->localRotation());
        part.transform().SetLocalScale(child->localScale());
        // Hidden parts stay hidden in the copy. The skin's own active flag is not carried over by
        // Make, since an unworn skin is inactive and would give an empty picture.
        part.SetActive(child->gameObject().activeSelf());
        CopyLook(*child, part.transform());
    }
}

void SkinPreviews::AddCamera(Transform& slot, const std::string& picture) {
    GameObject& object = world().CreateObject("Câmera", &slot);
    // Stands in front of the copy and turns half round to look back at it. At distance 3.2 a 36
    // degree view covers about 1.04 to each side of height 1.0, so roughly 0 to 2 units of height
    // are in the picture.
    object.transform().SetLocalPosition({0, kCameraHeight, kCameraDistance});
    object.transform().SetLocalEulerAngles({0, 180, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 36;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = kSpacing;
    camera.backgroundColor = Color{0, 0, 0, 0};
    camera.targetTexture = {picture, pictureSize, pictureSize};
    camera.still = true;
}

}  // namespace cid
