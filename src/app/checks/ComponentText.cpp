#include "app/checks/ComponentText.h"

#include "platform/content/EventBinding.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/dialogue/ScriptedActionComponent.h"

namespace cid {
namespace {

// The values read here hold no references that need an object.
class NoReferences final : public ResolveContext {
public:
    GameObject* ObjectFor(const ObjectDesc*) const override { return nullptr; }
};

// By the type's name: each file that declares a field of a record type may hold its own
// copy of the record's codec.
template <typename T>
bool IsA(const FieldInfo& field) {
    return field.codec->TypeName() == CodecFor<T>().TypeName();
}

}  // namespace

std::optional<std::string> ComponentText::Text(const FieldValue* value) {
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&value->data)) return *text;
    return std::nullopt;
}

std::vector<ComponentText::Script> ComponentText::Scripts(const BuildScenes::Component& c) {
    std::vector<Script> scripts;
    const NoReferences none;
    const bool isAction = c.Is(TypeOf<ScriptedActionComponent>());
    for (const auto& [field, value] : c.component->values) {
        if (isAction && field->name == "luaScript") {
            if (auto text = Text(&value)) scripts.push_back({field->name, {std::move(*text), c.Line(&value)}});
        } else if (IsA<ScriptedAction>(*field)) {
            ScriptedAction action;
            field->codec->Apply(&action, value, none);
            scripts.push_back({field->name, {std::move(action.luaScript), c.Line(&value)}});
        }
    }
    return scripts;
}

std::vector<ComponentText::Call> ComponentText::Calls(const BuildScenes::Component& c) {
    std::vector<Call> calls;
    const NoReferences none;
    for (const auto& [field, value] : c.component->values) {
        if (!IsA<EventBinding>(*field)) continue;
        EventBinding binding;
        field->codec->Apply(&binding, value, none);
        // Each call at its own line, when the binding is the list it was read as.
        const auto* items = std::get_if<FieldList>(&value.data);
        const bool itemLines = items && items->size() == binding.calls.size();
        for (std::size_t i = 0; i < binding.calls.size(); ++i) {
            const EventCall& call = binding.calls[i];
            Call found{field->name, call.method, std::nullopt, c.Line(itemLines ? &(*items)[i] : &value)};
            if (call.argument.kind == MethodArgument::Kind::String) found.textArgument = call.argument.s;
            calls.push_back(std::move(found));
        }
    }
    return calls;
}

}  // namespace cid
