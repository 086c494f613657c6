#pragma once
// The game's scenes, object templates and models, read from the YAML files of a content
// folder, and the build list that orders the scenes. A file with any problem is kept
// out whole, and so is every file that uses a template of it.
//
// The library outlives every world built from it: template references set on live
// components point into it, and registered scenes build from it.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/ContentSnapshot.h"

namespace cid {

class World;
struct Model;
struct ObjectTemplate;
struct SceneDesc;

class ContentLibrary {
public:
    ContentLibrary();
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Every .yaml file under `dir` (models first, then templates, then scenes; the dialogue folder
    // is left to the dialogue database, the pictures folder to the renderer, and a folder with a build.yaml of its own is a
    // content folder of its own) and the build list in `dir`/build.yaml.
    // Returns every problem of every file.
    std::vector<ContentProblem> LoadDirectory(const std::filesystem::path& dir);
    std::vector<ContentProblem> LoadFile(const std::filesystem::path& file);
    // A file's text; `file` names it in problems.
    std::vector<ContentProblem> LoadString(std::string_view text, const std::string& file);
    // The loaded scene or template, or nullptr (the problems go to the engine log).
    const SceneDesc* LoadSceneFromString(std::string_view text, const std::string& file);
    const ObjectTemplate* LoadTemplateFromString(std::string_view text, const std::string& file);

    const ObjectTemplate* FindTemplate(std::string_view name) const;
    const SceneDesc* FindScene(std::string_view name) const;
    const Model* FindModel(std::string_view name) const;
    std::size_t sceneCount() const { return scenes_.size(); }
    // Everything loaded, by name.
    std::vector<const ObjectTemplate*> templates() const;
    std::vector<const SceneDesc*> scenes() const;
    ContentSnapshot::ModelNames modelNames() const;

    // The sound clips the loaded files name, where they name them.
    using ClipUse = ContentSnapshot::ClipUse;
    const std::vector<ClipUse>& clipsUsed() const { return clipsUsed_; }

    // The scenes in build order: build.yaml's list, or every scene by name without one.
    const std::vector<std::string>& buildList() const { return buildList_; }
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    // Adds the build list to the world's scenes; each one builds from this library.
    void RegisterScenes(World& world) const;

    static constexpr const char* kBuildListFile = "build.yaml";
    static constexpr const char* kDialogueFolder = "dialogue";
    // Pictures (PictureReader), read by the renderer when it first draws one.
    static constexpr const char* kPicturesFolder = "pictures";
    // How deep templates may place templates that place templates...
    static constexpr std::size_t kMaxTemplateNesting = 32;

private:
    struct Source {
        std::string file;
        std::string text;
    };
    // `loaded`: set to the name of the last file that loaded.
    // `useCache`: false reads the sources without the content cache (models a snapshot
    // holds, read again).
    std::vector<ContentProblem> Load(std::vector<Source> sources, std::string* loaded = nullptr, bool useCache = true);
    std::vector<ContentProblem> LoadBuildList(const std::filesystem::path& file);
    // Nothing when the snapshot names a model that does not load (the library unchanged).
    std::optional<std::vector<ContentProblem>> Adopt(ContentSnapshot snapshot, std::string* loaded);

    // What has been read so far, for finding it in the content cache (empty: not cached).
    std::string cacheKey_;
    std::string cacheSlot_;

    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<SceneDesc>, std::less<>> scenes_;
    struct LoadedModel {
        std::string file;
        std::shared_ptr<const Model> model;
    };
    std::map<std::string, LoadedModel, std::less<>> models_;
    std::vector<std::string> buildList_;
    std::vector<ClipUse> clipsUsed_;
};

}  // namespace cid
