/*
 * Maps a scene's name to the strategy that plays it.
 */
#include "game/pilot/MinigameStrategy.h"

#include "game/pilot/FruitCollectorStrategy.h"
#include "game/pilot/RemedyRunStrategy.h"
#include "game/pilot/ReportMazeStrategy.h"
#include "game/pilot/RescueMazeStrategy.h"
#include "game/pilot/WaterBoxStrategy.h"

namespace cid {

// The name must match exactly, including case. Pilot::Play turns the nullptr given for other
// scenes into a failed step; `lose` is handed on to the strategy unchanged.
std::unique_ptr<MinigameStrategy> MinigameStrategy::For(std::string_view scene, bool lose) {
    if (scene == "RemedyRun") return std::make_unique<RemedyRunStrategy>(lose);
    if (scene == "ReportMaze") return std::make_unique<ReportMazeStrategy>(lose);
    if (scene == "RescueMaze") return std::make_unique<RescueMazeStrategy>(lose);
    if (scene == "FruitCollector") return std::make_unique<FruitCollectorStrategy>(lose);
    if (scene == "WaterBox") return std::make_unique<WaterBoxStrategy>(lose);
    return nullptr;
}

}  // namespace cid
