/*
 * Looks a part list up in a table keyed by its contents and merges it into a shape only when that
 * list is first met.
 */
#include "platform/render/MeshLibrary.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cid {
namespace {

// Mixes in the exact bits of each number and depends on order, so the same parts listed
// differently make a separate shape.
struct PartsHash {
    std::size_t operator()(const std::vector<MeshPart>& parts) const {
        std::uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](float f) { h = (h ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull; };
        for (const MeshPart& p : parts) {
            h = (h ^ static_cast<std::uint64_t>(p.type)) * 1099511628211ull;
            for (const glm::vec3& v : {p.position, p.rotation, p.scale}) mix(v.x), mix(v.y), mix(v.z);
            mix(p.color.r), mix(p.color.g), mix(p.color.b), mix(p.color.a);
        }
        return static_cast<std::size_t>(h);
    }
};

}  // namespace

const MeshShape& MeshLibrary::Shared(const Mesh& mesh) {
    // Each shape stays where it is while the table grows, so a renderer's pointer holds.
    static std::unordered_map<std::vector<MeshPart>, std::unique_ptr<MeshShape>, PartsHash> shapes;
    // A new list gets a null entry here, which the next line fills.
    std::unique_ptr<MeshShape>& shape = shapes[mesh.parts];
    if (!shape) shape = std::make_unique<MeshShape>(MeshShape::Of(MeshGeometry::Merge(mesh)));
    return *shape;
}

}  // namespace cid
