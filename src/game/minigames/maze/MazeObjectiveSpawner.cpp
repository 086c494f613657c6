/*
 * Deals the tagged objectives out over the tagged maze points, no point twice. Awake gathers both
 * lists and Start draws from them, marking each drawn point in given.
 */
#include "game/minigames/maze/MazeObjectiveSpawner.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace cid {
namespace {

void Gather(World& world, const char* tag, std::vector<Handle<GameObject>>& out) {
    std::vector<GameObject*> found;
    world.FindGameObjectsWithTag(tag, found);
    out.clear();
    out.reserve(found.size());
    for (GameObject* o : found) out.emplace_back(*o);
}

}  // namespace

CID_REGISTER_COMPONENT(MazeObjectiveSpawner);

void MazeObjectiveSpawner::Awake() {
    Gather(world(), "MazePosition", mazePositions);
    Gather(world(), "MazeObjective", objectives);
}

void MazeObjectiveSpawner::Start() {
    const int points = static_cast<int>(mazePositions.size());
    std::vector<bool> given(mazePositions.size(), false);
    int free = points;
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        // This check also keeps the redraw loop below finite, since with no free point it would
        // never end. With 5 objectives and 3 points it stops at i = 3 and reports 5 - 3 = 2 left
        // over.
        if (free == 0) {
            Log::Warningf("Maze: {} objectives and only {} maze points; {} objectives stay where they are",
                          objectives.size(), points, objectives.size() - i);
            return;
        }
        // A point already given is simply drawn again: with 0 and 2 of four taken, a 2 is thrown
        // away until 1 or 3 comes up.
        int index = Random::Range(0, points);
        while (given[static_cast<std::size_t>(index)]) index = Random::Range(0, points);
        given[static_cast<std::size_t>(index)] = true;
        --free;
        GameObject* objective = objectives[i].get();
        const GameObject* point = mazePositions[static_cast<std::size_t>(index)].get();
        if (!objective || !point) continue;
        const glm::vec3 p = point->transform().position();
        objective->transform().SetPosition({p.x, kObjectiveHeight, p.z});
    }
}

}  // namespace cid
