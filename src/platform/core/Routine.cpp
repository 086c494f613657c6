/*
 * Holds the suspension side of the routine awaiters. Each one notes in the shared RoutineRecord
 * which coroutine is innermost (leaf) and what it waits for, and the scheduler later resumes that
 * leaf when the condition is met.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace cid {
namespace {

RoutineRecord& RecordOf(Routine::Handle h) { return *h.promise().record; }

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine that ends hands control straight back to its awaiting parent; only the
    // outermost one marks the record finished.
    if (p.continuation) {
        p.record->leaf = p.continuation;
        return p.continuation;
    }
    p.record->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineRecord* record = parent.promise().record;
    child.promise().record = record;
    child.promise().continuation = parent;
    record->leaf = child;
    return child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord& r = RecordOf(h);
    const Time& t = r.world->time();
    r.leaf = h;
    r.wait = RoutineWait::Seconds;
    r.wakeTime = t.time + seconds;
    // The frame is kept too, so even a wait of 0 seconds lasts until a later frame.
    r.waitFrame = t.frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineWait::Frame;
    r.waitFrame = r.world->time().frameCount;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) noexcept {
    RoutineRecord& r = RecordOf(h);
    r.leaf = h;
    r.wait = RoutineWait::FixedStep;
    r.waitStep = r.world->time().fixedStepCount;
}

}  // namespace cid
