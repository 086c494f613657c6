#pragma once
// What one reading of content files added to a library (its templates, scenes, sound
// clips and problems), written as compact bytes and read back without parsing YAML.
// The bytes are outside input: reading damaged or foreign bytes fails cleanly.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace cid {

struct Model;
struct ModelRefValue;
struct ObjectTemplate;
struct SceneDesc;

struct ContentSnapshot {
    struct ClipUse {
        std::string file;
        int line = 0;
        std::string clip;
    };

    // Model files are kept as their text, to be read again: the runtime's model reader
    // makes each model's shape as it reads it.
    struct Source {
        std::string file;
        std::string text;
    };

    std::vector<Source> models;
    std::vector<std::unique_ptr<ObjectTemplate>> templates;
    std::vector<std::unique_ptr<SceneDesc>> scenes;
    std::vector<ClipUse> clips;
    std::vector<ContentProblem> problems;
    std::string lastLoaded;  // the name of the last file that loaded, or empty

    // The bytes for these descriptions, or nothing when one holds what the bytes cannot
    // say (a reference outside its own file, a field its type does not list).
    // Models are named through `modelNames`, the names of every model the library holds.
    using ModelNames = std::unordered_map<const Model*, std::string>;
    static std::optional<std::string> Write(std::string_view key, const ModelNames& modelNames,
                                            const std::vector<Source>& models,
                                            const std::vector<const ObjectTemplate*>& templates,
                                            const std::vector<const SceneDesc*>& scenes,
                                            const std::vector<ClipUse>& clips,
                                            const std::vector<ContentProblem>& problems, const std::string& lastLoaded);

    // Templates named in the bytes are found among the bytes' own, then through `known`.
    using TemplateFinder = std::function<const ObjectTemplate*(std::string_view)>;
    // Nothing when the bytes are not a whole snapshot written under `key` by this program.
    static std::optional<ContentSnapshot> Read(std::string_view bytes, std::string_view key,
                                               const TemplateFinder& known);

    // Points the descriptions' model references at the models, once they are read; false
    // when one names a model that is not there.
    using ModelFinder = std::function<const Model*(std::string_view)>;
    bool ResolveModels(const ModelFinder& find);

    // The model references of the descriptions, by model name, until resolved.
    std::vector<std::pair<ModelRefValue*, std::string>> modelRefs;

    // Objects nested deeper than this, or values inside values deeper, are refused.
    static constexpr int kMaxDepth = 256;
};

}  // namespace cid
