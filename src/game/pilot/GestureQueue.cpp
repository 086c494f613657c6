/*
 * Holds planned touches until their frame and then passes them to the input. Swipe adds three
 * entries, and Feed, called once per frame, sends and drops those that are due.
 */
#include "game/pilot/GestureQueue.h"

#include <algorithm>

#include "platform/input/InputFeed.h"

namespace cid {

void GestureQueue::Swipe(std::uint64_t frame, int finger, glm::vec2 from, glm::vec2 delta) {
    touches_.push_back({frame, Phase::Down, finger, from});
    touches_.push_back({frame + 1, Phase::Move, finger, from + delta});
    touches_.push_back({frame + 2, Phase::Up, finger, from + delta});
}

void GestureQueue::Feed(InputFeed& feed, std::uint64_t frame) {
    for (const Planned& t : touches_) {
        // Entries from frames that were missed are also sent, in the order they were queued, so a
        // press still comes before its lift.
        if (t.frame > frame) continue;
        switch (t.phase) {
            case Phase::Down: feed.TouchDown(t.finger, t.at); break;
            case Phase::Move: feed.TouchMove(t.finger, t.at); break;
            case Phase::Up: feed.TouchUp(t.finger, t.at); break;
        }
    }
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [frame](const Planned& t) { return t.frame <= frame; }),
                   touches_.end());
}

}  // namespace cid
