#pragma once
// Presentation of the rendering model: each frame it works out which renderers some
// enabled camera sees (view volume and culling mask) and tells the behaviours of a
// renderer's object when that changes. A renderer that was never seen gets no call.
// It also gives the interface the main camera's projection, for canvases placed in
// the world.

#include <cstdint>
#include <vector>

#include "platform/core/WorldModule.h"
#include "platform/render/Frustum.h"

namespace cid {

class GameObject;

class RenderModule : public WorldModule {
public:
    void OnInput(World& world) override { InstallProjection(world); }
    void OnPresent(World& world) override;

private:
    void InstallProjection(World& world);

    struct View {
        Frustum frustum;
        std::uint32_t mask;
    };
    static void Tell(GameObject& object, bool visible);

    std::vector<View> views_;  // reused from frame to frame
    bool projectionInstalled_ = false;
};

}  // namespace cid
