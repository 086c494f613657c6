#pragma once
// Item and variable names are keyed with spaces turned into underscores, so game code
// may write "Senhor Almofadinhas" where content reads "Senhor_Almofadinhas".

#include <string>
#include <string_view>

namespace cid {

inline void AssignDialogueKey(std::string& out, std::string_view name) {
    out.assign(name);
    for (char& c : out)
        if (c == ' ') c = '_';
}

inline std::string DialogueKey(std::string_view name) {
    std::string key;
    AssignDialogueKey(key, name);
    return key;
}

}  // namespace cid
