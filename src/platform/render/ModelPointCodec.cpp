// The codec of a field naming a model's point: here, beside the models, since the
// content reader holds models without looking inside them.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ModelRef.h"
#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"
#include "platform/render/Model.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

// Reads a field in two steps: Parse checks the names and keeps the model with the point's index,
// and Apply later turns that index into a pointer. The model's points must therefore keep their
// order between the two, and the model must outlive the field.
class ModelPointRefCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "model point"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        if (node.IsNull()) {
            // An explicit null is valid and gives an empty reference.
            out.data = ModelRefValue{};
            return true;
        }
        // A missing key and a value that is not a scalar both come back empty, so one test below
        // covers them.
        const auto text = [&node](const char* key) {
            const YAML::Node v = node[key];
            return v && v.IsScalar() ? v.Scalar() : std::string();
        };
        // Exactly two entries are allowed, so {model: Lamp, name: bulb, size: 2} is refused even
        // though both names are there.
        if (!node.IsMap() || node.size() != 2 || text("model").empty() || text("name").empty())
            return context.Fail(node, fmt::format("expected {{model: Name, name: point}}, got {}", Describe(node)));
        std::string error;
        const Model* m = context.FindModel(text("model"), error);
        if (!m) return context.Fail(node["model"], error);
        const std::string name = text("name");
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < m->points.size(); ++i) {
            if (m->points[i].name == name) {
                out.data = ModelRefValue{m, static_cast<int>(i)};
                return true;
            }
            // Collected so that a failed search can list the points to choose from.
            names.push_back(m->points[i].name);
        }
        return context.Fail(node["name"], fmt::format("model \"{}\" has no point \"{}\" (its points: {})", m->name, name,
                                                      names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "))));
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        const auto& ref = std::get<ModelRefValue>(value.data);
        // Without a model, or with a negative index, the point stays null.
        const ModelPoint* point = ref.target && ref.point >= 0 ? &ref.target->points[static_cast<std::size_t>(ref.point)]
                                                               : nullptr;
        *static_cast<ModelPointRef*>(member) = ModelPointRef{ref.target, point};
    }
};

}  // namespace

const FieldCodec& CodecOf<ModelPointRef>::Get() {
    static const ModelPointRefCodec codec;
    return codec;
}

}  // namespace cid
