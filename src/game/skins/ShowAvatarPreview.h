#pragma once
// On the skin shop's window: while it is open, the avatar's own "Avatar Camera" draws
// the avatar into its picture for the shop to show; closed, the camera rests.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Camera;

class ShowAvatarPreview : public Behaviour {
public:
    Handle<Camera> avatarCamera;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldSet<ShowAvatarPreview>& f);

private:
    void Show(bool shown);
};

}  // namespace cid
