#pragma once
// A runtime service that takes part in the frame at fixed points: input before the
// start pass, presentation after the late hooks.

namespace cid {

class World;

class WorldModule {
public:
    virtual ~WorldModule() = default;
    virtual void OnInput(World&) {}
    virtual void OnPresent(World&) {}
};

}  // namespace cid
