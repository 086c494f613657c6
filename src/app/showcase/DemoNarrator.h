#pragma once
// What the demo's behaviours tell the person watching: one line on standard output
// per event, stamped with game time, and the same line in the engine log.

#include <string_view>

namespace cid {

class World;

void Narrate(const World& world, std::string_view text);

}  // namespace cid
