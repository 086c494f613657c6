#pragma once
// Entries (numbers the owner gives) placed on a grid of square ground cells by the
// centre of their box, each cell keeping the box around what it holds, so a view
// visits only the cells its volume reaches: the cost of asking what a camera sees
// follows what is in front of it, not the size of the town. An entry wider than a
// cell (the ground, a long street) would be missed from the cells it reaches beyond
// its own, so such entries share one more cell that every view visits.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Bounds.h"
#include "platform/render/Frustum.h"

namespace cid {

class CullGrid {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    // Empties the grid and lays it over the ground rectangle from `lo` to `hi` (x, z).
    void Reset(glm::vec2 lo, glm::vec2 hi);
    bool Covers(const glm::vec3& point) const;
    // Adds an entry whose box the grid covers; gives its cell and its place there.
    void Insert(std::uint32_t entry, const Bounds& box, std::uint32_t& cell, std::uint32_t& place);
    // Takes out the entry at `place` of `cell`; the entry moved into that place, or kNone.
    std::uint32_t Erase(std::uint32_t cell, std::uint32_t place);
    // So an owner can renumber an entry.
    std::uint32_t& At(std::uint32_t cell, std::uint32_t place) { return cells_[cell].entries[place]; }

    // Calls `visit(entry)` for every entry of every cell whose box meets the volume.
    template <typename F>
    void Visit(const Frustum& frustum, F&& visit) const {
        if (cells_.empty()) return;
        glm::ivec2 from(0), to(side_ - 1);
        glm::vec2 lo, hi;
        if (GroundReach(frustum, lo, hi)) {
            from = glm::clamp(CellOf(lo), glm::ivec2(0), glm::ivec2(side_ - 1));
            to = glm::clamp(CellOf(hi), glm::ivec2(0), glm::ivec2(side_ - 1));
        }
        const auto visitCell = [&](const Cell& c) {
            if (c.entries.empty() || !frustum.Intersects(c.box)) return;
            for (const std::uint32_t e : c.entries) visit(e);
        };
        visitCell(cells_.back());
        for (int z = from.y; z <= to.y; ++z)
            for (int x = from.x; x <= to.x; ++x) visitCell(cells_[static_cast<std::size_t>(z * side_.x + x)]);
    }

private:
    struct Cell {
        std::vector<std::uint32_t> entries;
        Bounds box;  // grows with what is added, never shrinks until the next Reset
    };
    glm::ivec2 CellOf(glm::vec2 ground) const;
    // The ground rectangle around the volume's corners; false when its planes do not
    // meet at corners (every cell is then visited).
    static bool GroundReach(const Frustum& frustum, glm::vec2& lo, glm::vec2& hi);

    std::vector<Cell> cells_;  // row by row, then the cell of the wide entries
    glm::vec2 origin_{0.0f};
    float cellSize_ = 1;
    glm::ivec2 side_{0};
};

}  // namespace cid
