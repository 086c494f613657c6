/*
 * Parses a clip name as text, notes it with the parse context, and later writes the parsed text
 * into the ClipName member.
 */
#include "platform/audio/ClipName.h"

#include "platform/content/ParseContext.h"

namespace cid {
namespace {

class ClipNameCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "clip name"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        if (!CodecFor<std::string>().Parse(node, out, context)) return false;
        const std::string& name = std::get<std::string>(out.data);
        // Noted only when not empty, since a field left blank names no clip to check; the line
        // number says where it was named.
        if (!name.empty()) context.UseClip(name, ParseContext::LineOf(node));
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        static_cast<ClipName*>(member)->name = std::get<std::string>(value.data);
    }
};

}  // namespace

const FieldCodec& CodecOf<ClipName>::Get() {
    static const ClipNameCodec codec;
    return codec;
}

}  // namespace cid
