#pragma once
// Keeps the running routines of one world and resumes them at their named points of
// the frame, as a service of the world: frame and timed waits after the frame hooks
// (OnAfterUpdate), physics-step waits after each physics step (OnAfterPhysicsStep).
// Routines resume in the order they were started.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/WorldModule.h"

namespace cid {

class Behaviour;
class World;

enum class RoutineWait : std::uint8_t { None, Frame, Seconds, FixedStep };

struct RoutineRecord {
    Routine root;
    std::coroutine_handle<> leaf;
    Behaviour* owner = nullptr;
    World* world = nullptr;
    std::uint64_t id = 0;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitStep = 0;
    double wakeTime = 0;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

class RoutineScheduler final : public WorldModule {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler() override;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(Behaviour& owner, std::uint64_t id);
    // Drops every routine of `owner` (deactivation, removal, StopAllCoroutines).
    void StopAll(Behaviour& owner);

    void OnAfterUpdate(World&) override { ResumeFrame(); }
    void OnAfterPhysicsStep(World&) override { ResumeFixedStep(); }

    std::size_t count() const { return records_.size(); }

private:
    void ResumeFrame();
    void ResumeFixedStep();
    void Resume(RoutineRecord& r);
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::uint64_t nextId_ = 1;
    bool needsSweep_ = false;
    int resumeDepth_ = 0;
};

}  // namespace cid
