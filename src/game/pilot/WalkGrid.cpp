/*
 * Rasterises the scene's fixed colliders into a flat array of blocked cells, then searches that
 * array for paths. Build must run first, since FindPath returns nothing on an unbuilt grid; it
 * sets the origin and size that all the cell conversions share. Build marks cells by their
 * centres, and FindPath likewise hands cell centres to the caller's `accept`, so both judge a cell
 * by one point. The grid is a snapshot: solids that change later are seen only after another
 * Build.
 */
#include "game/pilot/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace cid {
namespace {

// The avatar's body between its feet and the top of its head, above small steps.
constexpr float kStepHeight = 0.25f;
constexpr float kBodyHeight = 1.8f;
// Free ground added on every side of the solids and the requested points, so that a path can go
// round the outermost obstacle.
constexpr float kMargin = 20.0f;

bool Under(const GameObject& object, const GameObject* root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

}  // namespace

void WalkGrid::Build(World& world, const std::vector<glm::vec3>& around, float groundY, const GameObject* ignore) {
    std::vector<Collider*> colliders;
    world.FindObjectsOfType(colliders);
    std::vector<Bounds> solids;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : around) {
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    // Keeps the extent of the requested points alone, before the solids widen it, as the centre
    // for clipping a scene that is too large.
    const glm::vec2 needLo = lo, needHi = hi;
    for (Collider* c : colliders) {
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        if (ignore && Under(c->gameObject(), ignore)) continue;
        const Bounds b = c->bounds();
        // With feet at height 0, a floor whose top is at 0 is skipped, a wall from 0 to 3 is kept,
        // and a beam starting at 2 is skipped because the avatar passes beneath it.
        if (b.max().y < groundY + kStepHeight || b.min().y > groundY + kBodyHeight) continue;
        solids.push_back(b);
        lo = glm::min(lo, glm::vec2(b.min().x, b.min().z));
        hi = glm::max(hi, glm::vec2(b.max().x, b.max().z));
    }
    lo -= kMargin;
    hi += kMargin;
    // A huge scene is clipped to a square around what the walk needs.
    const float side = kMaxSide * kCell;
    for (int axis = 0; axis < 2; ++axis) {
        if (hi[axis] - lo[axis] <= side) continue;
        const float mid = (needLo[axis] + needHi[axis]) / 2;
        lo[axis] = mid - side / 2;
        hi[axis] = mid + side / 2;
    }
    origin_ = lo;
    // Rounding up covers a partial last cell: 41.2 units make 83 cells of 0.5. The minimum of 1
    // keeps `blocked_` non-empty, which is what built() tests.
    width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kCell)));
    depth_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / kCell)));
    blocked_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_), 0);
    for (const Bounds& b : solids) {
        // The cell range may reach past the grid when the scene was clipped, so the loops clamp it
        // before indexing.
        const glm::ivec2 from = CellOf(glm::vec2(b.min().x, b.min().z) - kClearance);
        const glm::ivec2 to = CellOf(glm::vec2(b.max().x, b.max().z) + kClearance);
        for (int z = std::max(0, from.y); z <= std::min(depth_ - 1, to.y); ++z)
            for (int x = std::max(0, from.x); x <= std::min(width_ - 1, to.x); ++x) {
                const glm::vec2 c = CenterOf(x, z);
                // The range also takes in cells that the widened box only partly covers; only
                // those whose centre lies within it are blocked.
                if (c.x >= b.min().x - kClearance && c.x <= b.max().x + kClearance && c.y >= b.min().z - kClearance &&
                    c.y <= b.max().z + kClearance)
                    blocked_[static_cast<std::size_t>(Index(x, z))] = 1;
            }
    }
}

glm::ivec2 WalkGrid::CellOf(glm::vec2 p) const {
    // Floor, unlike a plain cast, sends a point just below the origin to cell -1, which the range
    // checks reject, instead of folding it into cell 0. With the origin at -20, x = -19.2 falls in
    // cell 1, whose centre is -19.25.
    return {static_cast<int>(std::floor((p.x - origin_.x) / kCell)),
            static_cast<int>(std::floor((p.y - origin_.y) / kCell))};
}

glm::vec2 WalkGrid::CenterOf(int cx, int cz) const {
    return origin_ + glm::vec2((static_cast<float>(cx) + 0.5f) * kCell, (static_cast<float>(cz) + 0.5f) * kCell);
}

bool WalkGrid::FreeCell(int cx, int cz) const {
    return cx >= 0 && cz >= 0 && cx < width_ && cz < depth_ && !blocked_[static_cast<std::size_t>(Index(cx, cz))];
}

bool WalkGrid::Contains(glm::vec2 p) const {
    const glm::ivec2 c = CellOf(p);
    return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < depth_;
}

bool WalkGrid::Blocked(glm::vec2 p) const {
    const glm::ivec2 c = CellOf(p);
    // A point outside the grid counts as blocked too; Contains tells the two cases apart.
    return !FreeCell(c.x, c.y);
}

std::vector<glm::vec2> WalkGrid::FindPath(glm::vec2 from, glm::vec2 to,
                                          const std::function<bool(glm::vec2)>& accept) const {
    if (!built()) return {};
    glm::ivec2 start = CellOf(from);
    if (!FreeCell(start.x, start.y)) {
        // Standing against a wall: start from the nearest free cell around.
        glm::ivec2 found(-1);
        // Each pass scans the whole square of radius r, but the inner cells have already proved
        // blocked, so a hit lies on the smallest ring that has a free cell.
        for (int r = 1; r <= kStartSearch && found.x < 0; ++r)
            for (int z = start.y - r; z <= start.y + r && found.x < 0; ++z)
                for (int x = start.x - r; x <= start.x + r && found.x < 0; ++x)
                    if (FreeCell(x, z)) found = {x, z};
        if (found.x < 0) return {};
        start = found;
    }

    // A* towards `to`, ending at the first cell taken off the queue that `accept`s: the
    // goal is then one the avatar can reach, never a cell behind a door's far side.
    const glm::ivec2 target = CellOf(to);
    const std::size_t cells = blocked_.size();
    std::vector<float> cost(cells, std::numeric_limits<float>::max());
    std::vector<int> cameFrom(cells, -1);
    using Open = std::pair<float, int>;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    auto heuristic = [&](int x, int z) {
        const float dx = static_cast<float>(std::abs(x - target.x)), dz = static_cast<float>(std::abs(z - target.y));
        // The cost of the straight and diagonal steps over open ground: 3 cells across and 1 down
        // give 3.41. It never exceeds the true cost, which keeps the search's result shortest.
        return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
    };
    const int startIndex = Index(start.x, start.y);
    cost[static_cast<std::size_t>(startIndex)] = 0;
    open.push({heuristic(start.x, start.y), startIndex});
    int goal = -1, nearest = startIndex;
    float nearestDistance = std::numeric_limits<float>::max();
    while (!open.empty()) {
        const auto [f, at] = open.top();
        open.pop();
        const int x = at % width_, z = at / width_;
        const float here = cost[static_cast<std::size_t>(at)];
        // A cell is pushed again when a cheaper way to it turns up, and the old entry stays
        // queued. One pushed at cost 3 and later lowered to 2.41 is dropped here; the small
        // tolerance absorbs float rounding.
        if (f - heuristic(x, z) > here + 1e-3f) continue;  // a stale entry
        const glm::vec2 centre = CenterOf(x, z);
        if (accept(centre)) {
            goal = at;
            break;
        }
        // If nothing is accepted, the loop runs through every reachable cell, so `nearest` ends up
        // as the closest of them all.
        if (const float d = glm::distance(centre, to); d < nearestDistance) {
            nearestDistance = d;
            nearest = at;
        }
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !FreeCell(x + dx, z + dz)) continue;
                // A diagonal step needs both cells beside it free, or the avatar would clip the
                // corner of a solid.
                if (dx != 0 && dz != 0 && (!FreeCell(x + dx, z) || !FreeCell(x, z + dz))) continue;
                const int next = Index(x + dx, z + dz);
                const float step = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                if (here + step >= cost[static_cast<std::size_t>(next)]) continue;
                cost[static_cast<std::size_t>(next)] = here + step;
                cameFrom[static_cast<std::size_t>(next)] = at;
                open.push({here + step + heuristic(x + dx, z + dz), next});
            }
    }
    // No accepted cell can be reached (the goal lies between cell centres, or against a
    // wall): the reachable cell nearest it, if that is near.
    if (goal < 0 && nearestDistance <= kNearEnough) goal = nearest;
    if (goal < 0) return {};
    std::vector<glm::vec2> path;
    // The start cell keeps -1 in `cameFrom`, which ends the walk back.
    for (int at = goal; at >= 0; at = cameFrom[static_cast<std::size_t>(at)])
        path.push_back(CenterOf(at % width_, at / width_));
    // The exact starting point goes in ahead of the start cell's centre, so even a path within one
    // cell has two points.
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace cid
