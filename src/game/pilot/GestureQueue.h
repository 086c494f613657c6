#pragma once
// Touches a strategy plans ahead: a swipe is a press, a move the next frame and a lift
// the frame after, fed to the input as their frames come.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace cid {

class InputFeed;

class GestureQueue {
public:
    // A one-finger swipe from `from` by `delta` pixels (y up), starting at `frame`.
    void Swipe(std::uint64_t frame, int finger, glm::vec2 from, glm::vec2 delta);
    // Feeds the touches due by `frame`.
    void Feed(InputFeed& feed, std::uint64_t frame);
    bool busy() const { return !touches_.empty(); }

private:
    enum class Phase { Down, Move, Up };
    struct Planned {
        std::uint64_t frame;
        Phase phase;
        int finger;
        glm::vec2 at;
    };
    std::vector<Planned> touches_;
};

}  // namespace cid
