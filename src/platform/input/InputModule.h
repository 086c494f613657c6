#pragma once
// Owns this world's input state and brings it up to date once per frame, at the
// input step: the state moves to the new frame, the sources feed, the queued events
// apply. Modules that read input in their own input step (the interface) call Poll
// first, so the order in which modules were added does not matter.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WorldModule.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputSource.h"

namespace cid {

class InputModule : public WorldModule {
public:
    // The input of `world`; an empty, never-changing state when it has no input module.
    static const Input& Get(const World& world);

    const Input& input() const { return input_; }
    Input& input() { return input_; }
    InputFeed& feed() { return feed_; }
    void AddSource(std::unique_ptr<InputSource> source) { sources_.push_back(std::move(source)); }

    // Brings the input to this frame; does nothing the second time in a frame.
    void Poll(World& world);
    void OnInput(World& world) override { Poll(world); }

private:
    Input input_;
    InputFeed feed_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::uint64_t polledFrame_ = 0;
};

}  // namespace cid
