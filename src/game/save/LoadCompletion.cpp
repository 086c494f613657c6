/*
 * Polls one watched load at the end of the frame and runs its step once when the load is done.
 */
#include "game/save/LoadCompletion.h"

#include <utility>

#include "platform/scene/SceneManager.h"

namespace cid {

void LoadCompletion::Watch(std::shared_ptr<AsyncOperation> load, std::function<void()> then) {
    load_ = std::move(load);
    then_ = std::move(then);
}

void LoadCompletion::OnEndOfFrame(World&) {
    if (!load_ || !load_->isDone()) return;
    load_.reset();
    // Both members are emptied before the call, so the step can Watch another load without having
    // it wiped afterwards.
    std::function<void()> then = std::move(then_);
    then_ = nullptr;
    then();
}

}  // namespace cid
