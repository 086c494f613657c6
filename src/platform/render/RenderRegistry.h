#pragma once
// The enabled cameras, renderers and lights of one world, kept as they are enabled
// and disabled, so presentation never walks the scene.
//
// Renderers are filed in one of two ways. A renderer that moves (or is new) is
// "moving": every visibility pass reads its placement. One that stayed put for a
// while is "still": it is filed on a ground grid and read only when a camera's view
// reaches its cell, until its object moves or changes layer (its placement tells the
// render module) or its drawn extent changes, which makes it moving again.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Bounds.h"
#include "platform/render/CullGrid.h"

namespace cid {

class Camera;
class GameObject;
class Light;
class Renderer;
class World;

class RenderRegistry {
public:
    static RenderRegistry& Of(const World& world);

    // Cameras and lights in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    // May hold empty entries while a presentation walks it.
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // Every renderer that may meet the view volume (the moving ones and the still ones
    // in cells the volume reaches), each once; it is for the caller to test each.
    template <typename F>
    void VisitNear(const Frustum& frustum, F&& visit) const {
        for (const std::uint32_t slot : moving_)
            if (const Renderer* r = renderers_[slot]) visit(r);
        still_.Visit(frustum, [&](std::uint32_t slot) {
            if (const Renderer* r = renderers_[slot]) visit(r);
        });
    }

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void HideLater(Renderer& renderer);

    // The object moved or changed layer: its still renderers become moving.
    void OnObjectMoved(GameObject& object);

    std::size_t stillCount() const { return renderers_.size() - moving_.size(); }

private:
    friend class RenderModule;
    friend class Renderer;
    // What the visibility pass reads of a renderer, one record per entry of
    // `renderers_` at the same index.
    struct CullRecord {
        GameObject* object = nullptr;
        std::uint64_t stamp = kStale;  // placement change stamp `bounds` was made at
        Bounds bounds;
        std::uint32_t layerBit = 0;       // of a still renderer: its layer as read when filed
        std::uint32_t cell = kMoving;     // grid cell, or kMoving
        std::uint32_t place = 0;          // index in the cell's entries, or in `moving_`
        std::uint32_t shownPlace = kNotShown;  // index in `shown_`
        std::uint32_t quietPasses = 0;    // of a moving renderer: passes since it last moved
        std::uint64_t seenPass = 0;       // the last pass some camera saw it
        bool visible = false;  // the renderer's own flag, kept here for the pass to compare
    };
    static constexpr std::uint64_t kStale = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint32_t kMoving = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kNotShown = std::numeric_limits<std::uint32_t>::max();
    // Passes a moving renderer stays put before it is filed as still.
    static constexpr std::uint32_t kQuietPasses = 30;

    // The renderer's drawn extent changed: its box is made again at the next pass.
    void MarkStale(const Renderer& renderer);
    void MakeMoving(std::uint32_t slot);
    // Files a quiet moving renderer as still: false when the grid must be laid out
    // again to cover it.
    bool TryFileStill(std::uint32_t slot);
    void LayOutGrid(const std::vector<std::uint32_t>& outside);
    void SetShown(std::uint32_t slot, bool shown);
    // Takes the record at `slot` out of the grid or the moving list and `shown_`.
    void Unlink(std::uint32_t slot);
    // The record now at `slot` moved there from elsewhere: the lists name it anew.
    void Relink(std::uint32_t slot);

    // While walking, removals leave holes (so indices stay put) that End() closes.
    void BeginWalk() { walking_ = true; }
    void EndWalk();

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<CullRecord> cull_;
    std::vector<std::uint32_t> moving_;  // slots of the moving renderers
    std::vector<std::uint32_t> shown_;   // slots of the renderers last told they are seen
    CullGrid still_;
    bool gridLaidOut_ = false;
    std::vector<Handle<Renderer>> hideLater_;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace cid
