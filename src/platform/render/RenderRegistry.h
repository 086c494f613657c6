#pragma once
// The enabled cameras, renderers and lights of one world, kept as they are enabled
// and disabled, so presentation never walks the scene.

#include <vector>

#include "platform/core/Handle.h"

namespace cid {

class Camera;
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
    // While walking, removals leave holes (so indices stay put) that End() closes.
    void BeginWalk() { walking_ = true; }
    void EndWalk();

    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<Renderer*> renderers_;
    std::vector<Handle<Renderer>> hideLater_;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace cid
