/*
 * Files entries by the ground position of their box's centre and finds the stretch of ground a
 * view volume covers. Reset must come first, as it sizes the cells; the owner then checks Covers
 * before Insert and keeps the cell and place it gets back, which Erase and At need. Visit uses
 * GroundReach and CellOf to choose cells, then tests each cell's box against the volume.
 */
#include "platform/render/CullGrid.h"

#include <algorithm>
#include <cmath>

namespace cid {
namespace {

// Cells of at least this side; a town as large as 128 of them gets larger cells, so
// the grid stays small whatever the extent.
constexpr float kMinCellSize = 16;
constexpr int kMaxSide = 128;

Bounds Union(const Bounds& a, const Bounds& b) {
    const glm::vec3 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace

void CullGrid::Reset(glm::vec2 lo, glm::vec2 hi) {
    // At least 1 in each direction, so that an empty rectangle still yields a cell.
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1.0f));
    // A ground of 1000 by 400 keeps cells of 16 and gets 63 by 25 of them; one of 4096 by 4096
    // gets cells of 32, 128 a side.
    cellSize_ = std::max(kMinCellSize, std::max(size.x, size.y) / kMaxSide);
    side_ = glm::clamp(glm::ivec2(glm::ceil(size / cellSize_)), glm::ivec2(1), glm::ivec2(kMaxSide));
    origin_ = lo;
    // The extra cell at the end holds the wide entries.
    cells_.assign(static_cast<std::size_t>(side_.x) * static_cast<std::size_t>(side_.y) + 1, Cell{});
}

glm::ivec2 CullGrid::CellOf(glm::vec2 ground) const {
    const glm::vec2 at = glm::floor((ground - origin_) / cellSize_);
    // Clamped as floats first: a point far outside must not overflow the conversion.
    const glm::vec2 limit(static_cast<float>(side_.x), static_cast<float>(side_.y));
    // Points outside end at -1 or at side_, just beyond the valid cells: Covers rejects these,
    // while Visit pulls them back to the border.
    return glm::ivec2(glm::clamp(at, glm::vec2(-1.0f), limit));
}

bool CullGrid::Covers(const glm::vec3& p) const {
    if (cells_.empty() || !std::isfinite(p.x) || !std::isfinite(p.z)) return false;
    const glm::ivec2 c = CellOf({p.x, p.z});
    return c.x >= 0 && c.y >= 0 && c.x < side_.x && c.y < side_.y;
}

void CullGrid::Insert(std::uint32_t entry, const Bounds& box, std::uint32_t& cell, std::uint32_t& place) {
    const glm::ivec2 c = CellOf({box.center.x, box.center.z});
    // Extents are half sizes: with cells of 16, an extent of 9 means a width of 18, which goes to
    // the shared cell.
    const bool wide = std::max(box.extents.x, box.extents.z) > cellSize_ * 0.5f;
    cell = wide ? static_cast<std::uint32_t>(cells_.size() - 1) : static_cast<std::uint32_t>(c.y * side_.x + c.x);
    Cell& target = cells_[cell];
    // An empty cell takes the new box alone, so what an emptied cell once held no longer counts.
    target.box = target.entries.empty() ? box : Union(target.box, box);
    place = static_cast<std::uint32_t>(target.entries.size());
    target.entries.push_back(entry);
}

std::uint32_t CullGrid::Erase(std::uint32_t cell, std::uint32_t place) {
    std::vector<std::uint32_t>& entries = cells_[cell].entries;
    const std::uint32_t moved = entries.back();
    // The last entry fills the gap, which keeps removal cheap but changes that entry's place: the
    // owner must record `place` for the returned entry. The cell's box stays as it was.
    entries[place] = moved;
    entries.pop_back();
    return place < entries.size() ? moved : kNone;
}

bool CullGrid::GroundReach(const Frustum& f, glm::vec2& lo, glm::vec2& hi) {
    // The planes are the two sides, the top and bottom, then near and far: each corner
    // is where one of each pair meets.
    lo = glm::vec2(std::numeric_limits<float>::max());
    // Starting inside out, lo at the largest value and hi at its negative, lets the first corner
    // set both.
    hi = -lo;
    for (int side = 0; side < 2; ++side) {
        for (int rise = 2; rise < 4; ++rise) {
            for (int depth = 4; depth < 6; ++depth) {
                const Frustum::Plane& a = f.planes[static_cast<std::size_t>(side)];
                const Frustum::Plane& b = f.planes[static_cast<std::size_t>(rise)];
                const Frustum::Plane& c = f.planes[static_cast<std::size_t>(depth)];
                const glm::vec3 bc = glm::cross(b.normal, c.normal);
                const float det = glm::dot(a.normal, bc);
                // Near zero when two of the planes are almost parallel or all three share a
                // direction, so there is no single corner to find.
                if (std::abs(det) < 1e-6f) return false;
                // Solves dot(normal, p) + distance = 0 for the three planes at once, by Cramer's
                // rule.
                const glm::vec3 p = -(a.distance * bc + b.distance * glm::cross(c.normal, a.normal) +
                                      c.distance * glm::cross(a.normal, b.normal)) /
                                    det;
                if (!std::isfinite(p.x) || !std::isfinite(p.z)) return false;
                lo = glm::min(lo, glm::vec2(p.x, p.z));
                hi = glm::max(hi, glm::vec2(p.x, p.z));
            }
        }
    }
    return true;
}

}  // namespace cid
