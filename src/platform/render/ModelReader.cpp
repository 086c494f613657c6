/*
 * Turns a model file's YAML into a Model with its triangles merged. Each list is parsed and
 * applied to plain structs first, then checked for rules that span several fields, such as which
 * of them fit a part's type. Problems gather in the ParseContext instead of stopping at the first,
 * so one pass can report several. Read is handed to ContentFileReader during static
 * initialisation.
 */
#include "platform/render/ModelReader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ContentFileReader.h"
#include "platform/content/ParseContext.h"
#include "platform/render/Model.h"

namespace cid {
namespace {

// Applying a value needs a resolver, but parts and points refer to no game objects, so null
// answers each request.
class NoObjects final : public ResolveContext {
public:
    GameObject* ObjectFor(const ObjectDesc*) const override { return nullptr; }
};

// A key that is not a scalar becomes empty and is then reported as unknown.
std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

// Reads `node` as a list of records into `out`; false when any element failed.
template <typename T>
bool ReadList(const YAML::Node& node, std::vector<T>& out, FieldValue& value, ParseContext& context) {
    const FieldCodec& codec = CodecFor<std::vector<T>>();
    if (!codec.Parse(node, value, context)) return false;
    // The caller keeps the parsed value as well, since the line of each item is found there.
    codec.Apply(&out, value, NoObjects());
    return true;
}

// The checks a part's type asks of its fields; `given` tells a field the file wrote.
void CheckPart(const ModelPart& part, const YAML::Node& node, int line, ParseContext& context) {
    const auto given = [&node](const char* key) { return static_cast<bool>(node[key]); };
    const auto at = [&](const char* key) { return given(key) ? ParseContext::LineOf(node[key]) : line; };
    const std::string_view type = EnumNames<ModelPartType>::names[static_cast<std::size_t>(part.type)];
    // Asks whether the key was written, not what it holds, so even a radius of 0 on a Box is
    // refused.
    const auto onlyFor = [&](const char* key, ModelPartType owner, const char* what) {
        if (given(key) && part.type != owner)
            context.Fail(at(key), fmt::format("{}: a {} has no {} (only {} parts have)", key, type, what,
                                              EnumNames<ModelPartType>::names[static_cast<std::size_t>(owner)]));
    };
    onlyFor("radius", ModelPartType::RoundedBox, "radius");
    onlyFor("points", ModelPartType::Outline, "points");
    onlyFor("depth", ModelPartType::Outline, "depth");
    if (part.type == ModelPartType::Outline) {
        if (given("size")) context.Fail(at("size"), "size: an Outline is sized by its points and its depth");
        if (!(part.depth > 0)) context.Fail(at("depth"), "depth: an Outline needs a depth above 0");
        // The trial build uses a depth of 1, so that a bad depth is not blamed on the points.
        if (part.points.size() < 3)
            context.Fail(at("points"), fmt::format("points: an Outline needs at least 3 points, got {}",
                                                   part.points.size()));
        else if (PrimitiveGeometry::Outline(part.points, 1.0f).vertices.empty())
            context.Fail(at("points"), "points: the outline has no area or crosses itself");
        return;
    }
    if (!given("size")) {
        context.Fail(line, fmt::format("a {} needs a size: [x, y, z]", type));
        return;
    }
    const glm::vec3 s = part.size;
    // Written as a negated test so that a side that is not a number fails too.
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) {
        context.Fail(at("size"), fmt::format("size: every side must be above 0, got [{}, {}, {}]", s.x, s.y, s.z));
        return;
    }
    const float smallest = std::min({s.x, s.y, s.z});
    // For size [1, 0.4, 2] the smallest side is 0.4, so the radius must lie below 0.2, or opposite
    // bevels would meet.
    if (part.type == ModelPartType::RoundedBox && !(part.radius > 0 && part.radius < smallest * 0.5f))
        context.Fail(at("radius"), fmt::format("radius: a RoundedBox of smallest side {} needs a radius above 0 and "
                                               "below {}, got {}",
                                               smallest, smallest * 0.5f, part.radius));
    // Size [2, 0.5, 1] passes, as 0.5 is below the narrower side 1, while [2, 1, 1] fails.
    if (part.type == ModelPartType::Torus && !(s.y < std::min(s.x, s.z)))
        context.Fail(at("size"), fmt::format("size: a Torus {} thick must be narrower than it is across ({} by {})",
                                             s.y, s.x, s.z));
}

}  // namespace

std::shared_ptr<const Model> ModelReader::Read(const YAML::Node& root, const std::string& name, const std::string& file,
                                               ParseContext& context) {
    auto model = std::make_shared<Model>();
    Model& into = *model;
    into.name = name;
    into.file = file;
    // The context may already hold problems from elsewhere, so only the growth from here on
    // counts.
    const std::size_t before = context.problems().size();
    for (const auto& entry : root) {
        const std::string key = KeyOf(entry.first);
        if (key == "model") continue;
        ParseContext::FieldScope scope(context, key);
        FieldValue value;
        if (key == "parts") {
            if (!ReadList(entry.second, into.parts, value, context)) continue;
            const auto& items = std::get<FieldList>(value.data);
            for (std::size_t i = 0; i < into.parts.size(); ++i) {
                ParseContext::FieldScope item(context, fmt::format("[{}]", i));
                CheckPart(into.parts[i], entry.second[i], items[i].line, context);
            }
            if (into.parts.empty()) context.Fail(entry.second, "a model needs at least one part");
        } else if (key == "points") {
            if (!ReadList(entry.second, into.points, value, context)) continue;
            const auto& items = std::get<FieldList>(value.data);
            for (std::size_t i = 0; i < into.points.size(); ++i) {
                const std::string& name = into.points[i].name;
                if (name.empty()) context.Fail(items[i].line, fmt::format("[{}]: a point needs a name", i));
                // Compares with earlier points only, so a pair is reported once, at the later one;
                // unnamed points have had their own message.
                for (std::size_t j = 0; j < i; ++j)
                    if (!name.empty() && into.points[j].name == name)
                        context.Fail(items[i].line, fmt::format("[{}]: point \"{}\" is named twice", i, name));
            }
        } else {
            context.Fail(entry.first, fmt::format("unknown key \"{}\" in a model (keys: model, parts, points)", key));
        }
    }
    if (!root["parts"]) context.Fail(root["model"], "a model needs its parts");
    // Merging relies on the checks having passed, so a model with problems is returned unmerged,
    // its shape's number still 0.
    if (context.problems().size() == before) into.shape = MeshShape::Of(MeshGeometry::Merge(into.parts));
    return model;
}

namespace {
[[maybe_unused]] const bool kRegistered = (ContentFileReader::SetModelReader(&ModelReader::Read), true);
}  // namespace

}  // namespace cid
