#pragma once
// The enabled cameras, renderers and lights of one world, kept as they are enabled
// and disabled, so presentation never walks the scene.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Bounds.h"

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

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void HideLater(Renderer& renderer);

private:
    friend class RenderModule;
    friend class Renderer;
    // What the visibility pass reads of a renderer, one record per entry of
    // `renderers_` at the same index, so the pass reads the object's placement stamp
    // and layer and nothing else of the renderer but its run flag.
    struct CullRecord {
        const GameObject* object = nullptr;
        std::uint64_t stamp = kStale;  // placement change stamp `bounds` was made at
        Bounds bounds;
        bool visible = false;  // the renderer's own flag, kept here for the pass to compare
    };
    static constexpr std::uint64_t kStale = std::numeric_limits<std::uint64_t>::max();
    // The renderer's drawn extent changed: its box is made again at the next pass.
    void MarkStale(const Renderer& renderer);

    // While walking, removals leave holes (so indices stay put) that End() closes.
    void BeginWalk() { walking_ = true; }
    void EndWalk();

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<CullRecord> cull_;
    std::vector<Handle<Renderer>> hideLater_;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace cid
