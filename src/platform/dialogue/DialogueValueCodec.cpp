/*
 * Turns a YAML scalar into a dialogue value in two steps: Parse chooses the kind and stores it in
 * a FieldValue, and Apply later writes that into the DialogueValue member.
 */
#include "platform/dialogue/DialogueValueCodec.h"

#include <cmath>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"

namespace cid {
namespace {

class DialogueValueCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "number, true / false or text"; }

    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        // A field left blank is an empty text, not a number 0.
        if (node.IsNull()) {
            out.data = std::string();
            return true;
        }
        if (!node.IsScalar())
            return context.Fail(node, fmt::format("expected a number, true / false or a text, got {}",
                                                  yaml_scalars::Describe(node)));
        const std::string& text = node.Scalar();
        // Quotes keep a text as written: 5 becomes a number, "5" in quotes stays a text.
        if (!yaml_scalars::IsQuoted(node)) {
            if (auto b = yaml_scalars::ReadBool(text)) {
                out.data = *b;
                return true;
            }
            if (auto number = yaml_scalars::ReadNumber(text)) {
                // Infinity and NaN are refused only when unquoted; in quotes they are ordinary
                // texts.
                if (!std::isfinite(*number)) return context.Fail(node, fmt::format("{} is not a finite number", text));
                out.data = *number;
                return true;
            }
        }
        out.data = text;
        return true;
    }

    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        // `member` must point to a DialogueValue. Parse stores a bool, a double or a string, so
        // the last branch finds a string.
        auto& target = *static_cast<DialogueValue*>(member);
        if (const bool* b = std::get_if<bool>(&value.data))
            target = DialogueValue(*b);
        else if (const double* d = std::get_if<double>(&value.data))
            target = DialogueValue(*d);
        else
            target = DialogueValue(std::get<std::string>(value.data));
    }
};

}  // namespace

const FieldCodec& CodecOf<DialogueValue>::Get() {
    // The codec holds no state, so one instance, built at the first call, serves every field.
    static const DialogueValueCodec codec;
    return codec;
}

}  // namespace cid
