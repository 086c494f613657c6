#pragma once
// The build list of scenes and scene changes. A change asked for during a frame
// happens at the end of that frame: every object not marked to survive is removed,
// then the new scene's objects are created (awake, enabled); their first-frame hooks
// run in the next frame. A service of the world (WorldModule.h) that acts at
// OnEndOfFrame, made on first use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldModule.h"

namespace cid {

class World;

// Progress of a background scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager final : public WorldModule {
public:
    // Builds a scene's objects into the world; returns false (and logs) on failure.
    using Builder = std::function<bool(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void AddScene(std::string name, Builder build);
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    int GetBuildIndex(std::string_view name) const;
    const std::string& GetSceneName(int buildIndex) const;

    // The scene that was last loaded (-1 and "" before any).
    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const;

    // Blocking load: the switch happens at the end of this frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Background load: advances over a few frames; the switch happens at the end of the
    // frame in which it completes. Unknown scenes give nullptr.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // A blocking or background change has been asked for and has not happened yet.
    bool isChangePending() const { return pending_ >= 0 || async_ != nullptr; }

    // Loads a scene now, outside the frame (start-up and tests).
    bool LoadSceneImmediate(std::string_view name);

    // At the end of every frame: a background load advances, a pending change happens.
    void OnEndOfFrame(World&) override;

    static constexpr int kBackgroundLoadFrames = 3;

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    bool Switch(int index);

    World& world_;
    std::vector<Entry> scenes_;
    int active_ = -1;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    int asyncIndex_ = -1;
    int asyncFrames_ = 0;
};

}  // namespace cid
