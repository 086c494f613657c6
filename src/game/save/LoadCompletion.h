#pragma once
// Runs a step right after a background scene load has built the new scene, at the end
// of the same frame and so before any first-frame hook of that scene. Made on first use,
// after the scene changes, so at the end of a frame it runs after the switch.

#include <functional>
#include <memory>

#include "platform/core/WorldModule.h"

namespace cid {

class AsyncOperation;

class LoadCompletion final : public WorldModule {
public:
    void Watch(std::shared_ptr<AsyncOperation> load, std::function<void()> then);
    void OnEndOfFrame(World& world) override;

private:
    std::shared_ptr<AsyncOperation> load_;
    std::function<void()> then_;
};

}  // namespace cid
