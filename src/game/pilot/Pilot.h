#pragma once
// The test pilot: plays a script of steps (PilotScript.h) as the world's input. Each
// frame, at the input step, it looks at the state the last frame left and acts as a
// player would: pushes the stick along a planned path, taps what is on screen through
// the normal hit test, picks dialogue responses by their text, plays a minigame. A
// step that waits gives up after its time limit; the first failure stops the script
// and is kept as "file:line: message".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "game/pilot/MinigameStrategy.h"
#include "game/pilot/PilotScript.h"
#include "game/pilot/Walker.h"
#include "platform/input/InputSource.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/ScriptedInput.h"

namespace cid {

class GameObject;

class Pilot : public InputSource {
public:
    // Default time limits, in seconds of game time.
    static constexpr float kWalkSeconds = 90;
    static constexpr float kTapSeconds = 10;
    static constexpr float kTalkSeconds = 20;
    static constexpr float kWaitSeconds = 60;
    static constexpr float kExpectSaveSeconds = 1;
    static constexpr float kPlaySeconds = 420;

    explicit Pilot(PilotScript script) : script_(std::move(script)), raw_(InputScript{}) {}

    void Feed(InputFeed& feed, World& world, std::uint64_t frame) override;

    // Every step is done, or one failed.
    bool finished() const { return failed() || next_ >= script_.steps().size(); }
    bool failed() const { return !failure_.empty(); }
    // "file:line: message" of the failed step.
    const std::string& failure() const { return failure_; }
    // The line of the step under way (0 once finished).
    int currentLine() const;
    // True once after a `quit` step: whoever runs the world ends it and starts the game
    // again, as a player who closes the app and opens it.
    bool TakeQuit() { return std::exchange(quit_, false); }

private:
    enum class Result { Going, Done, Failed };

    Result Run(const PilotStep& s, InputFeed& feed, World& world, std::uint64_t frame);
    Result Walk(const PilotStep& s, World& world);
    Result Tap(const PilotStep& s, World& world, std::uint64_t frame);
    Result Talk(const PilotStep& s, World& world, std::uint64_t frame);
    Result Play(const PilotStep& s, InputFeed& feed, World& world, std::uint64_t frame);
    Result Check(const PilotStep& s, World& world, bool waiting);
    Result Keep(const PilotStep& s, World& world);
    // A tap on `target` if the finger would reach it now; false (with `why`) if not yet.
    bool TryTap(World& world, GameObject& target, std::uint64_t frame, std::string& why);
    Result Fail(const PilotStep& s, const std::string& message);
    bool TimedOut(const PilotStep& s, World& world, float defaultSeconds) const;
    void HoldStick(World& world, glm::vec2 values);
    void ReleaseStick(World& world);

    PilotScript script_;
    ScriptedInput raw_;
    std::size_t next_ = 0;
    bool begun_ = false;
    double stepStart_ = 0;  // unscaled game time at the step's start
    std::uint64_t tapFrame_ = 0;
    bool holdingStick_ = false;
    bool quit_ = false;
    std::string failure_, lastWhy_;
    Walker walker_;
    glm::vec2 walkGoal_{0.0f};  // where the walked-to object stood when the walk was planned
    glm::vec3 targetLast_{0.0f};
    int targetStill_ = 0;        // frames the walked-to object has not moved
    int settled_ = 0;            // frames the avatar has been at the walk's goal
    std::unique_ptr<MinigameStrategy> strategy_;
    std::unique_ptr<ScriptedInput> recorded_;
    // Parts of the dump's state remembered by `keep`; they outlive a quit.
    std::map<std::string, WorldDump::Properties, std::less<>> kept_;
};

}  // namespace cid
