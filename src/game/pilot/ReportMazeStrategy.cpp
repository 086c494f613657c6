/*
 * Steers the avatar through the maze one swipe at a time, from one corridor point to the next. A
 * look waits until the avatar stands still on a point, gathers the points and objectives afresh,
 * and finds which point holds the objective whose turn it is. To win, it searches the open
 * corridors for the shortest way there in moves; to lose, it picks a step that avoids that point.
 * Only the first move is swiped, and the next look plans again from wherever the avatar then
 * stands.
 */
#include "game/pilot/ReportMazeStrategy.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game/minigames/maze/MazeObjectives.h"
#include "game/minigames/maze/MazePosition.h"
#include "game/minigames/maze/MazeReportPlayer.h"
#include "platform/core/World.h"

namespace cid {
namespace {

// Directions: 0 forward +z (swipe up), 1 back -z (down), 2 right +x, 3 left -x.
constexpr std::array<glm::vec2, 4> kSwipes = {glm::vec2(0, 40), glm::vec2(0, -40), glm::vec2(40, 0),
                                              glm::vec2(-40, 0)};
// The same four directions on the ground as (x, z). The order must match kSwipes and the cases in
// Open, since one index is used for all three.
constexpr std::array<glm::vec2, 4> kWays = {glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(1, 0), glm::vec2(-1, 0)};
// Serves both as how close to a point the avatar must be to stand on it and as how far a neighbour
// may lie off the straight line.
constexpr float kOnPoint = 0.5f;

glm::vec2 Ground(const Component& c) {
    const glm::vec3 p = c.transform().position();
    return {p.x, p.z};
}

bool Open(const MazePosition& p, int way) {
    switch (way) {
        case 0: return p.turnForward;
        case 1: return p.turnBack;
        case 2: return p.turnRight;
        default: return p.turnLeft;
    }
}

// The nearest point along `way` from point `from`, or -1.
int Neighbour(const std::vector<MazePosition*>& points, int from, int way) {
    const glm::vec2 at = Ground(*points[static_cast<std::size_t>(from)]);
    const glm::vec2 dir = kWays[static_cast<std::size_t>(way)];
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    // `along` is the distance in the direction and `across` the offset beside it. For way 0, a
    // point at (0.2, 6) has along 6 and across 0.2 and qualifies. The starting point has along 0
    // and so rules itself out. Whether the corridor is open is not looked at here; callers ask
    // Open first.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 d = Ground(*points[i]) - at;
        const float along = glm::dot(d, dir);
        const float across = std::abs(glm::dot(d, glm::vec2(dir.y, -dir.x)));
        if (along > kOnPoint && across < kOnPoint && along < bestDistance) {
            bestDistance = along;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Gives -1 only when there are no points.
int Nearest(const std::vector<MazePosition*>& points, glm::vec2 to) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = glm::distance(Ground(*points[i]), to);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace

void ReportMazeStrategy::Frame(PilotFrame& f) {
    gestures_.Feed(f.feed, f.frame);
    if (f.frame < nextLook_ || gestures_.busy()) return;
    MazeReportPlayer* player = f.world.FindObjectOfType<MazeReportPlayer>();
    if (!player || player->isMoving) return;
    // Indices into this list name the points for the rest of the call. They mean nothing at the
    // next look, which fills a new list.
    std::vector<MazePosition*> points;
    f.world.FindObjectsOfType(points);
    const int here = Nearest(points, Ground(*player));
    // Off any point there are no known exits to choose from, so nothing is sent and the next frame
    // looks again.
    if (here < 0 || glm::distance(Ground(*points[static_cast<std::size_t>(here)]), Ground(*player)) > kOnPoint) return;
    std::vector<MazeObjectives*> objectives;
    f.world.FindObjectsOfType(objectives);
    int goal = -1;
    std::vector<bool> inTurn(points.size(), false), winning(points.size(), false);
    for (const MazeObjectives* o : objectives) {
        const int at = Nearest(points, Ground(*o));
        // Both marks are set only for the objective in turn. If several share that order, each of
        // their points is marked and the last becomes the goal.
        if (o->order == player->currentObjective && at >= 0) {
            goal = at;
            inTurn[static_cast<std::size_t>(at)] = true;
            winning[static_cast<std::size_t>(at)] = o->finalObjective;
        }
    }

    int way = -1;
    if (!lose_ && goal == here) {
        // Standing on it already, as the avatar came: step off and back on.
        for (int w = 0; w < 4 && way < 0; ++w)
            if (Open(*points[static_cast<std::size_t>(here)], w) && Neighbour(points, here, w) >= 0) way = w;
    } else if (lose_) {
        // Away from the problem whose turn it is, if the corridors allow; never onto
        // the last one, which would win.
        int fallback = -1;
        // The first usable way in index order is taken. A way onto the objective in turn is kept
        // only as a fallback, and one onto a winning point is dropped; if nothing else is open,
        // `way` stays -1 and the avatar does not move.
        for (int w = 0; w < 4 && way < 0; ++w) {
            const int n = Open(*points[static_cast<std::size_t>(here)], w) ? Neighbour(points, here, w) : -1;
            if (n < 0 || winning[static_cast<std::size_t>(n)]) continue;
            if (!inTurn[static_cast<std::size_t>(n)])
                way = w;
            else if (fallback < 0)
                fallback = w;
        }
        if (way < 0) way = fallback;
    } else if (goal >= 0 && goal != here) {
        // Breadth first from the goal, so each point knows its first move towards it.
        std::vector<int> firstWay(points.size(), -1), from(points.size(), -2);
        // In `from`, -2 is a point not reached yet, -1 the start, and anything else the point it
        // was reached from. The queue visits points by number of moves, so the first time the goal
        // is reached is by a path with the fewest.
        std::vector<int> queue{here};
        from[static_cast<std::size_t>(here)] = -1;
        for (std::size_t q = 0; q < queue.size() && from[static_cast<std::size_t>(goal)] == -2; ++q) {
            const int p = queue[q];
            for (int w = 0; w < 4; ++w) {
                if (!Open(*points[static_cast<std::size_t>(p)], w)) continue;
                const int n = Neighbour(points, p, w);
                if (n < 0 || from[static_cast<std::size_t>(n)] != -2) continue;
                from[static_cast<std::size_t>(n)] = p;
                // The first move is handed down along the path. If B lies right of the start and C
                // forward of B, B gets way 2 and C copies it, so a goal at C means a swipe to the
                // right.
                firstWay[static_cast<std::size_t>(n)] = p == here ? w : firstWay[static_cast<std::size_t>(p)];
                queue.push_back(n);
            }
        }
        // Still -1 when no open path leads to the goal.
        way = firstWay[static_cast<std::size_t>(goal)];
    }
    if (way < 0) return;
    gestures_.Swipe(f.frame, 1, {640, 360}, kSwipes[static_cast<std::size_t>(way)]);
    // The Feed at the top ran before this swipe was queued; feeding again offers it to the input
    // in the same frame.
    gestures_.Feed(f.feed, f.frame);
    // Holds off the next look for 8 frames; after that, a busy queue or a moving avatar delays it
    // further.
    nextLook_ = f.frame + 8;
}

}  // namespace cid
