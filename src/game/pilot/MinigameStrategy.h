#pragma once
// How the pilot plays one minigame: each frame it looks at the scene as a player looks
// at the screen and answers with touches, taps or the stick. The play step ends when
// the minigame shows its victory or defeat panel; a strategy asked to lose plays so
// that the minigame is lost (mostly by doing nothing while the time or the water runs
// out).

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace cid {

class InputFeed;
class Walker;
class World;

struct PilotFrame {
    World& world;
    InputFeed& feed;
    std::uint64_t frame;
    Walker& walker;
    // The stick values to hold this frame, when `holdStick`.
    glm::vec2 stick{0.0f};
    bool holdStick = false;
};

class MinigameStrategy {
public:
    virtual ~MinigameStrategy() = default;
    virtual void Frame(PilotFrame& f) = 0;

    // The strategy for the minigame of `scene`, or nullptr when it is none.
    static std::unique_ptr<MinigameStrategy> For(std::string_view scene, bool lose);
};

}  // namespace cid
