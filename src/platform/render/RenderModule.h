#pragma once
// Presentation of the rendering model: each frame it works out which renderers some
// enabled camera sees (view volume and culling mask) and tells the behaviours of a
// renderer's object when that changes. A renderer that was never seen gets no call.
// Still renderers are read only where a view reaches their cell of the registry's
// grid, so the pass costs what is in view plus what moves.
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
    void OnObjectMoved(GameObject& object) override;

private:
    void InstallProjection(World& world);

    struct View {
        Frustum frustum;
        std::uint32_t mask;
    };
    static void Tell(GameObject& object, bool visible);

    // Reused from frame to frame.
    std::vector<View> views_;
    std::vector<std::uint32_t> changed_;  // slots whose answer may change this pass
    std::vector<std::uint32_t> outside_;  // quiet renderers the grid does not cover yet
    std::uint64_t pass_ = 0;
    bool projectionInstalled_ = false;
};

}  // namespace cid
