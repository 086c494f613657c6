/*
 * Steps a world's input at most once per frame, by frame number.
 */
#include "platform/input/InputModule.h"

#include "platform/core/World.h"

namespace cid {

const Input& InputModule::Get(const World& world) {
    static const Input none;
    const auto* m = world.module<InputModule>();
    return m ? m->input_ : none;
}

void InputModule::Poll(World& world) {
    const std::uint64_t frame = world.time().frameCount;
    if (frame == polledFrame_) return;
    polledFrame_ = frame;
    input_.BeginFrame();
    // Events queued before this step apply ahead of those the sources add now.
    for (auto& s : sources_) s->Feed(feed_, world, frame);
    feed_.ApplyTo(input_);
}

}  // namespace cid
