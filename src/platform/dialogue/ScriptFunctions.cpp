/*
 * Links the names that dialogue content calls to operations bound at run time. A fixed table gives
 * each name a slot, and one index picks both the declaration and the bound operation. Bind checks
 * an operation's kind against the table before storing it, so Call can dispatch on the stored
 * alternative alone. Refusals are logged and returned as false, and an exception thrown by an
 * operation goes no further than Call.
 */
#include "platform/dialogue/ScriptFunctions.h"

#include <exception>

#include "platform/log/Log.h"

namespace cid {
namespace {

// An entry's position is also its slot in bound_. A new entry needs kCount raised with it, or the
// static_assert in Bind stops the build.
constexpr std::array<ScriptFunctionDecl, 8> kDeclared{{
    {"addPoints", ScriptArgs::Number},
    {"addMoney", ScriptArgs::Number},
    {"addXp", ScriptArgs::Number},
    {"UpdateQuestManager", ScriptArgs::None},
    {"SetName", ScriptArgs::Text},
    {"ChangeScene", ScriptArgs::None},
    {"DefineVector", ScriptArgs::ThreeNumbers},
    {"DisplayCredits", ScriptArgs::None},
}};

// The variant's alternative picks the overload, so only the arguments of that kind are read.
// Numbers the caller left out arrive as 0, since ScriptCallArgs zero-initialises them.
struct Invoke {
    const ScriptCallArgs& args;
    void operator()(const std::function<void()>& f) const { f(); }
    void operator()(const std::function<void(double)>& f) const { f(args.numbers[0]); }
    void operator()(const std::function<void(const std::string&)>& f) const { f(std::string(args.text)); }
    void operator()(const std::function<void(double, double, double)>& f) const {
        f(args.numbers[0], args.numbers[1], args.numbers[2]);
    }
};

}  // namespace

std::span<const ScriptFunctionDecl> ScriptFunctions::Declared() { return kDeclared; }

int ScriptFunctions::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < kDeclared.size(); ++i)
        if (kDeclared[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ScriptFunctions::Bind(std::string_view name, ScriptOperation operation) {
    static_assert(kCount == kDeclared.size());
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Errorf("Dialogue: '{}' is not a declared script function", name);
        return false;
    }
    // Comparing the variant index with the enum value works only while ScriptOperation lists its
    // alternatives in the order of ScriptArgs. "SetName" is declared Text, value 2, so it accepts
    // only alternative 2, the string function.
    if (operation.index() != static_cast<std::size_t>(kDeclared[static_cast<std::size_t>(index)].args)) {
        Log::Errorf("Dialogue: script function '{}' bound with the wrong arguments", name);
        return false;
    }
    // An empty std::function would throw when called, so it is refused here, where the binding is
    // made.
    const bool empty = std::visit([](const auto& f) { return !f; }, operation);
    if (empty) {
        Log::Errorf("Dialogue: script function '{}' bound to nothing", name);
        return false;
    }
    bound_[static_cast<std::size_t>(index)] = std::move(operation);
    return true;
}

void ScriptFunctions::Unbind(std::string_view name) {
    const int index = IndexOf(name);
    if (index >= 0) bound_[static_cast<std::size_t>(index)].reset();
}

bool ScriptFunctions::IsBound(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 && bound_[static_cast<std::size_t>(index)].has_value();
}

bool ScriptFunctions::Call(std::string_view name, const ScriptCallArgs& args) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Warningf("Dialogue: call to undeclared script function '{}'", name);
        return false;
    }
    return Call(index, args);
}

bool ScriptFunctions::Call(int index, const ScriptCallArgs& args) {
    // The index must come from a successful lookup: at() throws for -1 or any other bad index, and
    // this line is outside the try block.
    const std::optional<ScriptOperation>& bound = bound_.at(static_cast<std::size_t>(index));
    if (!bound) {
        Log::Warningf("Dialogue: script function '{}' is not bound; call ignored",
                      kDeclared[static_cast<std::size_t>(index)].name);
        return false;
    }
    // A copy, since the operation may unbind or rebind its own name while it runs.
    const ScriptOperation operation = *bound;
    try {
        std::visit(Invoke{args}, operation);
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("Dialogue: script function '{}' failed: {}", kDeclared[static_cast<std::size_t>(index)].name,
                    e.what());
    } catch (...) {
        Log::Errorf("Dialogue: script function '{}' failed", kDeclared[static_cast<std::size_t>(index)].name);
    }
    return false;
}

}  // namespace cid
