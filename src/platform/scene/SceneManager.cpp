/*
 * Holds the build list and turns load requests into scene changes. A blocking request only records
 * an index in pending_, a background one sets up async_, and OnEndOfFrame carries both out through
 * Switch; LoadSceneImmediate calls Switch directly. Switch does not check its index, so each path
 * checks the range before storing or passing one.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {

void SceneManager::AddScene(std::string name, Builder build) { scenes_.push_back({std::move(name), std::move(build)}); }

int SceneManager::GetBuildIndex(std::string_view name) const {
    // With duplicate names, the first one added wins.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::GetSceneName(int buildIndex) const {
    static const std::string kNone;
    return buildIndex >= 0 && buildIndex < sceneCountInBuildSettings() ? scenes_[buildIndex].name : kNone;
}

const std::string& SceneManager::activeSceneName() const { return GetSceneName(active_); }

void SceneManager::LoadScene(std::string_view name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Errorf("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return;
    }
    pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Errorf("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
                    sceneCountInBuildSettings());
        return;
    }
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Errorf("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Errorf("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
                    sceneCountInBuildSettings());
        return nullptr;
    }
    async_ = std::make_shared<AsyncOperation>();
    asyncIndex_ = buildIndex;
    asyncFrames_ = 0;
    return async_;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    const int index = GetBuildIndex(name);
    if (index < 0) {
        Log::Errorf("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return false;
    }
    return Switch(index);
}

void SceneManager::OnEndOfFrame(World&) {
    if (async_) {
        ++asyncFrames_;
        // With three frames, progress reads 0.33, then 0.67, then is capped at 0.9 until the
        // switch is over and sets 1.0.
        async_->progress_ = std::min(0.9f, static_cast<float>(asyncFrames_) / kBackgroundLoadFrames);
        if (asyncFrames_ >= kBackgroundLoadFrames) {
            // Taken out of async_ before the switch, so that a background load asked for by the
            // builder is kept.
            auto op = std::move(async_);
            async_.reset();
            // A background load that completes cancels a blocking request still waiting in the
            // same frame.
            pending_ = -1;
            Switch(asyncIndex_);
            op->progress_ = 1.0f;
            op->done_ = true;
            return;
        }
    }
    if (pending_ >= 0) {
        const int index = pending_;
        // Cleared first, so a LoadScene made by the builder stays pending for the next end of
        // frame.
        pending_ = -1;
        Switch(index);
    }
}

bool SceneManager::Switch(int index) {
    // The old objects go and active_ changes before the builder runs, so it already sees the new
    // scene's name. active_ keeps the new index even when the build returns false.
    world_.UnloadSceneObjects();
    active_ = index;
    return scenes_[index].build(world_);
}

}  // namespace cid
