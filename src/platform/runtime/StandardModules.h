#pragma once
// The runtime services every game world has: input, the interface model, and the
// rendering model's visibility. The desktop front end and the headless runner both
// start worlds this way, so they lay out, hit-test and cull alike.

namespace cid {

class World;

void AddStandardModules(World& world);

}  // namespace cid
