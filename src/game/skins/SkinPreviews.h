#pragma once
// Makes the skin shop's pictures from the avatar itself: once the avatar is there, each
// of its skins is copied (its meshes and colours only) into a fitting room far below
// the town, where a still camera draws it once into the picture that the avatar's
// ChangeSkinScript names for that skin. The pictures have a clear background, so a
// locked skin shows as a black silhouette.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace cid {

class Transform;

class SkinPreviews : public Behaviour {
public:
    // Where the fitting room stands: far below the town, out of every other camera's
    // reach, and within the map's ground rectangle like everything of the town.
    glm::vec3 roomPosition{-200, -5000, 0};
    int pictureSize = 256;

    static constexpr float kSpacing = 10;
    static constexpr float kCameraDistance = 3.2f;
    static constexpr float kCameraHeight = 1.0f;

    void Update() override;

    static void DeclareFields(FieldSet<SkinPreviews>& f);

private:
    // The avatar's skins as pictures; false while there is no avatar yet.
    bool Make();
    void CopyLook(const Transform& from, Transform& into);
    void AddCamera(Transform& slot, const std::string& picture);

    bool made_ = false;
};

}  // namespace cid
