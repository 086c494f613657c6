// Event bindings: each call's operation is checked against the components of its
// target when the file loads, so a misspelt operation or a wrong argument is a load
// error rather than a silent no-op at the first click.

#include <climits>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/EventBinding.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"
#include "platform/core/GameObject.h"

namespace cid {
namespace {

using Kind = MethodArgument::Kind;
using yaml_scalars::Describe;

// Members of one call's FieldStruct.
enum Member : std::size_t { kTarget, kMethod, kKind, kInt, kFloat, kText, kBool };

// Guesses the argument's kind from how it is written, trying the narrowest reading first: true or
// false, then a whole number, then a finite number, and text for the rest. The text is kept in `s`
// whatever the kind, for operations that take a text and for messages.
MethodArgument ReadArgument(const YAML::Node& node) {
    MethodArgument a;
    a.s = node.Scalar();
    // Quotes force a text, so "12" in quotes does not become a number.
    if (yaml_scalars::IsQuoted(node)) {
        a.kind = Kind::String;
    } else if (const auto b = yaml_scalars::ReadBool(a.s)) {
        a.kind = Kind::Bool;
        a.b = *b;
    } else if (const auto i = yaml_scalars::ReadInteger(a.s)) {
        a.kind = Kind::Int;
        a.i = *i;
        // Filled in as well so that an operation taking a number can be given 3 and read 3.0.
        a.f = static_cast<double>(*i);
    } else if (const auto f = yaml_scalars::ReadNumber(a.s); f && std::isfinite(*f)) {
        a.kind = Kind::Float;
        a.f = *f;
    } else {
        a.kind = Kind::String;
    }
    return a;
}

// Completes the message "X takes ..., got ...".
const char* ParameterName(Kind k) {
    switch (k) {
        case Kind::Int: return "a whole number";
        case Kind::Float: return "a number";
        case Kind::String: return "a text";
        case Kind::Bool: return "true or false";
        default: return "no argument";
    }
}

// Whether an operation with this parameter can take the argument as written. A whole number passes
// for a number, but 2.5 does not pass for a whole number.
bool Accepts(Kind parameter, const MethodArgument& a) {
    switch (parameter) {
        case Kind::None: return a.kind == Kind::None;
        // ReadArgument keeps a long long, so a value such as 3000000000 is refused here where int
        // has 32 bits.
        case Kind::Int: return a.kind == Kind::Int && a.i >= INT_MIN && a.i <= INT_MAX;
        // The bound is the largest finite float.
        case Kind::Float: return (a.kind == Kind::Int || a.kind == Kind::Float) && std::abs(a.f) <= 3.4028234e38;
        case Kind::Bool: return a.kind == Kind::Bool;
        // Any argument given will do, because its text was kept: an unquoted 12 arrives as "12".
        case Kind::String: return a.kind != Kind::None;
    }
    return false;
}

// Makes the test that ParseCall hands over with the target's name, to be run on the description of
// the object found. The closure owns copies of the method and argument, so it does not depend on
// ParseCall's locals.
ObjectCheck CheckOperation(std::string method, MethodArgument argument) {
    return [method = std::move(method), argument = std::move(argument)](const ObjectDesc& found, std::string& error) {
        // Settled before the components are looked at, just as EventBinding::Invoke treats this
        // name as the object's own operation and sends no message for it.
        if (method == EventCall::kSetActive) {
            if (Accepts(Kind::Bool, argument)) return true;
            error = fmt::format("{} takes true or false, got {}", EventCall::kSetActive,
                                argument.kind == Kind::None ? "none" : fmt::format("\"{}\"", argument.s));
            return false;
        }
        bool declared = false;
        std::vector<std::string_view> offered;
        // The loop goes on after a match: the message reaches every behaviour that has the
        // operation, so one component that refuses the argument fails the call.
        for (const ComponentDesc& c : found.components) {
            if (!c.type) continue;  // an unknown type, reported where it is read
            for (const MethodInfo& m : c.type->methods) offered.push_back(m.name);
            const MethodInfo* m = c.type->FindMethod(method);
            if (!m) continue;
            declared = true;
            if (!Accepts(m->parameter, argument)) {
                error = fmt::format("{}.{} takes {}, got {}", c.type->name, method, ParameterName(m->parameter),
                                    argument.kind == Kind::None ? "none" : fmt::format("\"{}\"", argument.s));
                return false;
            }
        }
        if (!declared)
            error = offered.empty() ? fmt::format("no component of \"{}\" has an operation \"{}\"", found.name, method)
                                    : fmt::format("no component of \"{}\" has an operation \"{}\" (it has: {})",
                                                  found.name, method, fmt::join(offered, ", "));
        return declared;
    };
}

// Reads one {target, method, argument} map into a FieldStruct laid out by Member. Mistakes in the
// map are gathered in `ok` rather than ending the read at the first, so several can be reported at
// once; `out` is written only when there were none.
bool ParseCall(const YAML::Node& node, FieldValue& out, ParseContext& context) {
    if (!node.IsMap())
        return context.Fail(node, fmt::format("expected a call {{target, method, argument}}, got {}", Describe(node)));
    // yaml-cpp's Node assignment writes through to the node assigned to: keep copies.
    std::optional<YAML::Node> target, method, argumentNode;
    bool ok = true;
    for (const auto& entry : node) {
        const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string();
        std::optional<YAML::Node>* slot = key == "target"     ? &target
                                          : key == "method"   ? &method
                                          : key == "argument" ? &argumentNode
                                                              : nullptr;
        // Catches an unknown key, a repeated one, and a key that is not a scalar, which was turned
        // into an empty name above.
        if (!slot || *slot)
            ok = context.Fail(entry.first, fmt::format("a call has target, method and argument once each, not \"{}\"",
                                                       key));
        else
            slot->emplace(entry.second);
    }
    if (!target || !target->IsScalar())
        ok = context.Fail(node, fmt::format("a call needs a target object, got {}",
                                            target ? Describe(*target) : "none"));
    if (!method || !method->IsScalar() || method->Scalar().empty())
        ok = context.Fail(node, fmt::format("a call needs a method name, got {}", method ? Describe(*method) : "none"));
    MethodArgument argument;
    // An argument left out or written as null keeps the default MethodArgument.
    if (argumentNode && !argumentNode->IsNull()) {
        if (argumentNode->IsScalar())
            argument = ReadArgument(*argumentNode);
        else
            ok = context.Fail(*argumentNode, fmt::format("an argument is one value, got {}", Describe(*argumentNode)));
    }
    if (!ok) return false;
    FieldStruct call;
    // Appends in call order, and Apply finds members by position, so the adds below must follow
    // the order of Member. The type stored must also be the one Apply asks std::get for.
    auto add = [&call](Member m, auto v) {
        FieldValue f;
        f.data = std::move(v);
        call.emplace_back(m, std::move(f));
    };
    // The object is referred to by name together with its check; Apply later reads this member as
    // an ObjectRefValue.
    add(kTarget, context.ReferToObject(target->Scalar(), ParseContext::LineOf(*target),
                                       CheckOperation(method->Scalar(), argument)));
    add(kMethod, method->Scalar());
    // Stored as a whole number and cast back to Kind in Apply.
    add(kKind, static_cast<long long>(argument.kind));
    add(kInt, argument.i);
    add(kFloat, argument.f);
    add(kText, argument.s);
    add(kBool, argument.b);
    out.data = std::move(call);
    return true;
}

// Reads a list of calls into a FieldList with one FieldStruct per call, and builds an EventBinding
// from it. Apply relies on the layout ParseCall produces and checks nothing again.
class EventBindingCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "event binding"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        FieldList calls;
        // Null is accepted and gives a binding without calls.
        if (!node.IsNull() && !node.IsSequence())
            return context.Fail(node, fmt::format("expected a list of calls, got {}", Describe(node)));
        bool ok = true;
        // Taken before the list is resized, so a refused list allocates no calls, and held until
        // the return so that it spans the parsing of every item.
        const ParseContext::Nesting nesting(context, node, node.IsSequence() ? node.size() : 0);
        if (!nesting) return false;
        if (node.IsSequence()) {
            calls.resize(node.size());
            for (std::size_t i = 0; i < node.size(); ++i) {
                ParseContext::FieldScope scope(context, fmt::format("[{}]", i));
                calls[i].line = ParseContext::LineOf(node[i]);
                // ParseCall stands on the left of && so that it still runs after an earlier call
                // has failed.
                ok = ParseCall(node[i], calls[i], context) && ok;
            }
        }
        out.data = std::move(calls);
        return ok;
    }
    // Builds the whole binding first and then replaces the member, so calls it held before are
    // dropped, not added to.
    void Apply(void* member, const FieldValue& value, const ResolveContext& context) const override {
        EventBinding binding;
        for (const FieldValue& item : std::get<FieldList>(value.data)) {
            const auto& call = std::get<FieldStruct>(item.data);
            // Returns a reference to the stored data; the index is valid because ParseCall adds
            // every Member.
            auto get = [&call](Member m) -> const auto& { return call[m].value.data; };
            const auto& ref = std::get<ObjectRefValue>(get(kTarget));
            EventCall c;
            // Without a target object the handle is empty, and Invoke skips that call.
            c.target = Handle<GameObject>(ref.target ? context.ObjectFor(ref.target) : nullptr);
            c.method = std::get<std::string>(get(kMethod));
            c.argument.kind = static_cast<Kind>(std::get<long long>(get(kKind)));
            c.argument.i = std::get<long long>(get(kInt));
            c.argument.f = std::get<double>(get(kFloat));
            c.argument.s = std::get<std::string>(get(kText));
            c.argument.b = std::get<bool>(get(kBool));
            binding.calls.push_back(std::move(c));
        }
        *static_cast<EventBinding*>(member) = std::move(binding);
    }
};

}  // namespace

// One codec, made on first use, serves every EventBinding field; it holds no state of its own.
const FieldCodec& CodecOf<EventBinding>::Get() {
    static const EventBindingCodec codec;
    return codec;
}

}  // namespace cid
