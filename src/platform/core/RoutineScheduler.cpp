/*
 * Starts, resumes and drops the routines of one world. A cancelled or finished routine is first
 * flagged and its record erased later by Sweep, because routines may start or stop others while a
 * pass is walking the list. resumeDepth_ counts the passes and resumes in progress, and Resume,
 * Stop and StopAll sweep only when it is back to zero.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace cid {

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.root = std::move(routine);
    r.owner = &owner;
    r.world = &world_;
    r.id = nextId_++;
    // Must be set before the first resume: the awaiters reach the record through the promise.
    r.root.handle().promise().record = &r;
    r.leaf = r.root.handle();
    records_.push_back(std::move(record));
    ++owner.routineCount_;
    // Copied now, because a routine that finishes in its first step may be swept, and its record
    // freed, inside Resume.
    const std::uint64_t id = r.id;
    // The first step runs inside the call that starts the routine.
    Resume(r);
    return RoutineHandle(id);
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    r.wait = RoutineWait::None;
    r.running = true;
    ++resumeDepth_;
    r.leaf.resume();
    --resumeDepth_;
    r.running = false;
    if (r.finished || r.cancelled) {
        // Stop and StopAll have already lowered the owner's count for a cancelled routine, so only
        // one that ran to its end is counted off here.
        if (!r.cancelled) {
            r.cancelled = true;
            CID_ASSERT(r.owner->routineCount_ > 0, "a behaviour's routine count covers its routines");
            --r.owner->routineCount_;
        }
        needsSweep_ = true;
    }
    if (resumeDepth_ == 0 && needsSweep_) Sweep();
}

void RoutineScheduler::Stop(Behaviour& owner, std::uint64_t id) {
    for (auto& r : records_) {
        if (r->id != id || r->owner != &owner || r->cancelled) continue;
        r->cancelled = true;
        CID_ASSERT(owner.routineCount_ > 0, "a behaviour's routine count covers its routines");
        --owner.routineCount_;
        needsSweep_ = true;
    }
    if (resumeDepth_ == 0 && needsSweep_) Sweep();
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    for (auto& r : records_) {
        if (r->owner != &owner || r->cancelled) continue;
        r->cancelled = true;
        needsSweep_ = true;
    }
    owner.routineCount_ = 0;
    if (resumeDepth_ == 0 && needsSweep_) Sweep();
}

void RoutineScheduler::Sweep() {
    // A routine that is running (it stopped itself, or deactivated its own object) is
    // destroyed once it has suspended, never from inside its own step.
    needsSweep_ = false;
    std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) { return r->cancelled && !r->running; });
}

void RoutineScheduler::ResumeFrame() {
    const Time& t = world_.time();
    ++resumeDepth_;
    // Records started during the pass have just run their first step and wait for a
    // later frame, so the count taken here is enough.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (r.cancelled || r.running) continue;
        bool ready = false;
        if (r.wait == RoutineWait::Frame) {
            ready = t.frameCount > r.waitFrame;
        } else if (r.wait == RoutineWait::Seconds) {
            // Started at frame 10 and time 2.0 with a 0.5 second wait, it resumes in the first
            // later frame whose time reaches 2.5; the 1e-9 absorbs rounding in the summed time.
            ready = t.frameCount > r.waitFrame && t.time + 1e-9 >= r.wakeTime;
        }
        if (ready) Resume(r);
    }
    --resumeDepth_;
    if (needsSweep_) Sweep();
}

void RoutineScheduler::ResumeFixedStep() {
    const Time& t = world_.time();
    ++resumeDepth_;
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (r.cancelled || r.running || r.wait != RoutineWait::FixedStep) continue;
        // A wait begun at step count 7 is due once the count is 8 or more.
        if (t.fixedStepCount > r.waitStep) Resume(r);
    }
    --resumeDepth_;
    if (needsSweep_) Sweep();
}

}  // namespace cid
