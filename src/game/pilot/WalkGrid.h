#pragma once
// Where the avatar can stand, on a grid over the ground: a cell is blocked when a
// solid collider that does not move (no rigid body) stands within the avatar's radius
// of it at the avatar's height. Built once per scene from the colliders' boxes, then
// asked for paths (A*, eight neighbours, no cutting of blocked corners).

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace cid {

class GameObject;
class World;

class WalkGrid {
public:
    static constexpr float kCell = 0.5f;
    // Half the avatar's width and a little room, so that a path keeps off the walls.
    static constexpr float kClearance = 0.6f;
    // The largest grid side, in cells: a scene larger than this is clipped around the
    // avatar and its goal.
    static constexpr int kMaxSide = 2048;
    // When no cell the goal accepts can be reached, a reachable cell this near it does.
    static constexpr float kNearEnough = 1.5f;
    // How far round an avatar standing in a blocked cell a free one is looked for, in cells.
    static constexpr int kStartSearch = 8;

    // The static solids of the scene around `around` (the avatar's feet and the goal),
    // at the height of feet `groundY`; colliders of `ignore` and its children are left out.
    void Build(World& world, const std::vector<glm::vec3>& around, float groundY, const GameObject* ignore);

    bool built() const { return !blocked_.empty(); }
    bool Blocked(glm::vec2 groundPoint) const;
    bool Contains(glm::vec2 groundPoint) const;

    // A path of ground points (x, z) from `from` to a reachable free cell that `accept`s,
    // the first found looking towards `to` (or, failing that, a reachable cell within
    // kNearEnough of `to`); empty when there is none. The first point is the start.
    std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to, const std::function<bool(glm::vec2)>& accept) const;

private:
    int Index(int cx, int cz) const { return cz * width_ + cx; }
    glm::ivec2 CellOf(glm::vec2 p) const;
    glm::vec2 CenterOf(int cx, int cz) const;
    bool FreeCell(int cx, int cz) const;

    glm::vec2 origin_{0.0f};  // the ground point of cell (0, 0)'s lower corner
    int width_ = 0, depth_ = 0;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace cid
