#pragma once
// A small reader of Lua source for validation: which globals a chunk uses, and the
// literal keys that follow them (Actor["Player"]["Display Name"] gives Actor with
// "Player" and "Display Name"), the whole number that indexes them after that, and the
// literal text a call is given. Names declared local anywhere in the chunk count as
// locals everywhere in it: a rough scope rule, enough for dialogue-sized chunks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cid {

struct LuaGlobalUse {
    std::string name;
    int line = 1;                   // within the chunk, from 1
    std::vector<std::string> keys;  // literal keys right after the name, at most two
    // A literal whole number indexing what the keys name: 3 in Quest["Q"].Entry[3].
    std::optional<long long> index;
    // The one literal text a call passes: "City" in SetName("City") or SetName "City".
    std::optional<std::string> textArgument;
};

class LuaSourceScanner {
public:
    // An empty result for source the scanner cannot tokenize; the compiler reports that.
    static std::vector<LuaGlobalUse> Globals(std::string_view source);
    // Dialogue values (Variable, Actor or Item with their literal keys) that a statement
    // sets to a joining of themselves, as in Variable["Log"] = Variable["Log"] .. "x":
    // each run makes the text longer, without an end in sight. Only the line of the
    // assignment is looked at.
    static std::vector<LuaGlobalUse> SelfJoins(std::string_view source);
};

}  // namespace cid
