#pragma once
// A backend polled at the input step of every frame (the headless input script, the
// desktop front end's event pump). It feeds what happened since the last frame.

#include <cstdint>

namespace cid {

class InputFeed;
class World;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Feed(InputFeed& feed, World& world, std::uint64_t frame) = 0;
};

}  // namespace cid
