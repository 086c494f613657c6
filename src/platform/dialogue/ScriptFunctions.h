#pragma once
// The functions dialogue content may call. Their names and argument kinds are declared
// here once; behaviours bind an operation of theirs to a declared name at run time.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cid {

enum class ScriptArgs { None, Number, Text, ThreeNumbers };

struct ScriptFunctionDecl {
    std::string_view name;
    ScriptArgs args;
};

// One alternative per argument kind, in the order of ScriptArgs.
using ScriptOperation =
    std::variant<std::function<void()>, std::function<void(double)>, std::function<void(const std::string&)>,
                 std::function<void(double, double, double)>>;

struct ScriptCallArgs {
    std::array<double, 3> numbers{};
    std::string_view text;
};

class ScriptFunctions {
public:
    static std::span<const ScriptFunctionDecl> Declared();
    // Index into Declared(), or -1.
    static int IndexOf(std::string_view name);

    // A later binding under the same name replaces the earlier one. An undeclared name, or
    // an operation whose arguments differ from the declaration, is logged and refused.
    bool Bind(std::string_view name, ScriptOperation operation);
    void Unbind(std::string_view name);
    bool IsBound(std::string_view name) const;

    // A call to an unbound name is logged and does nothing. False when nothing ran or the
    // operation threw.
    bool Call(std::string_view name, const ScriptCallArgs& args = {});
    bool Call(int index, const ScriptCallArgs& args);

private:
    static constexpr std::size_t kCount = 8;
    std::array<std::optional<ScriptOperation>, kCount> bound_;
};

}  // namespace cid
