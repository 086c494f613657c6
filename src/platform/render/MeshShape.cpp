/*
 * Stamps geometry with a process-wide number and wraps a box around its vertices.
 */
#include "platform/render/MeshShape.h"

#include <atomic>
#include <utility>

#include "platform/render/BoundsMath.h"

namespace cid {

MeshShape MeshShape::Of(MeshGeometry geometry) {
    static std::atomic<std::uint32_t> next{1};
    MeshShape shape;
    // Only uniqueness matters, so relaxed order is enough even when shapes are made on several
    // threads.
    shape.id = next.fetch_add(1, std::memory_order_relaxed);
    if (!geometry.vertices.empty()) {
        glm::vec3 lo = geometry.vertices.front().position, hi = lo;
        for (const MeshVertex& v : geometry.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        shape.bounds = BoundsFromMinMax(lo, hi);
    }
    shape.geometry = std::move(geometry);
    return shape;
}

}  // namespace cid
