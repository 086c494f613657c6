#pragma once
// Reads a model file (`model: Name`, its `parts` and its `points`) and merges the
// parts into the model's shape. Every problem is reported at its line: an unknown
// part type or key, a size that is missing, not above 0 or that the shape cannot
// take, a field the part's type has no use for, a point named twice.

#include <memory>
#include <string>

namespace YAML {
class Node;
}

namespace cid {

class ParseContext;
struct Model;

class ModelReader {
public:
    // `root`: the file's map. The model is whole only if `context` kept no problem.
    // The content reader reads model files through this.
    static std::shared_ptr<const Model> Read(const YAML::Node& root, const std::string& name, const std::string& file,
                                             ParseContext& context);
};

}  // namespace cid
