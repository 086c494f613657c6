#pragma once
// What the playground demo tells the person watching, in Portuguese like the game: a
// line whenever the avatar picks up a coin, a command button appears at a place or goes,
// the avatar uses a place or the statistics change, and a summary at the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace cid {

class ActionZone;
class Button;
class World;

class PlaygroundReport {
public:
    explicit PlaygroundReport(World& world);

    void AfterFrame();
    void Summary() const;

private:
    struct Stats {
        int score, money, level, experience;
        static Stats Current();
        bool operator==(const Stats&) const = default;
    };
    // An action zone of the scene and the button it showed at the last frame.
    struct Place {
        Handle<ActionZone> zone;
        std::string name;
        Handle<Button> shown;
        std::string label;  // of the button shown last
    };

    void PlaceEvents(std::vector<std::string>& events);
    // Whether the avatar stands in the zone's trigger volume.
    bool AvatarInside(const ActionZone& zone) const;
    std::string StatsLine(const Stats& s) const;
    int LevelSteps() const;

    World& world_;
    std::vector<Place> places_;
    Stats shown_;
    std::size_t coinsSeen_;
};

// Seconds and other decimals as Brazilians write them, with a decimal comma.
std::string DecimalPtBr(double value, int places);

}  // namespace cid
