#pragma once
// The sun's shadow map: the depth of what casts shadows near the player, seen from
// the sun. On a software renderer every texel and every vertex of this pass is paid
// for, so it is kept cheap:
// - one small map, only the casters inside the fitted box, and flat things (ground,
//   roads, rugs) left out, since their shadows fall on themselves;
// - what has stood still for a while is drawn into a map of its own, again only when
//   that set or the box changes; each frame that something moves, that map is copied
//   and only the moving casters (people, cars) are drawn over the copy;
// - nothing is drawn on a frame where nothing in the box moved.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/GlProgram.h"
#include "platform/render/LightShadowFit.h"

namespace cid {

class Camera;
class MeshCache;
class MeshRenderer;
class World;

class ShadowMap {
public:
    explicit ShadowMap(MeshCache& meshes) : meshes_(meshes) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init();
    // Makes the map hold `fit`'s casters among what `camera` draws; false when the
    // driver cannot make a map of that size (then nothing casts shadows). `soft`
    // blends each lookup over four texels.
    bool Update(World& world, const Camera& camera, const LightShadowFit& fit, int size, bool soft);
    // The map to look shadows up in.
    GLuint texture() const { return movingCasters_.empty() ? still_.texture : both_.texture; }

    struct Counts {
        std::uint64_t stillDraws = 0, movingDraws = 0;
    };
    // How many times each map was drawn since the first.
    const Counts& counts() const { return counts_; }

    // Frames a caster must stand still to join the map of still things.
    static constexpr std::uint64_t kSettleFrames = 30;

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0;
    };
    struct Seen {
        std::uint64_t stamp = 0;
        std::uint64_t changedFrame = 0;
        std::uint64_t seenFrame = 0;
    };
    bool Resize(int size);
    bool Make(Target& target, int size);
    void Release(Target& target);
    void SetFilter(bool soft);
    void Begin(const Target& target) const;
    void DrawCasters(const std::vector<const MeshRenderer*>& casters, const LightShadowFit& fit) const;
    void ForgetUnseen();

    MeshCache& meshes_;
    GlProgram program_;
    GLint matrixAt_ = -1;
    Target still_, both_;
    int size_ = 0;
    bool soft_ = false;
    bool filtered_ = false;  // the maps' filter is set, to `soft_`
    std::uint64_t frame_ = kSettleFrames;  // so that 0 lies long enough ago
    std::uint64_t stillKey_ = 0, movingKey_ = 0;
    Counts counts_;
    std::vector<const MeshRenderer*> stillCasters_, movingCasters_;
    std::unordered_map<const MeshRenderer*, Seen> seen_;
};

}  // namespace cid
