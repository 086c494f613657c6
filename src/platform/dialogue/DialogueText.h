#pragma once
// Texts that content shows (a conversation's lines and responses, a quest entry's
// description) may name dialogue variables as "[var=Nome]": the panel and the quest
// tracker show the variable's current value there, so a line can greet the player by
// name and an entry can count ("Junte os papéis ([var=Documentos]/6)").

#include <string>
#include <string_view>
#include <vector>

namespace cid {

class DialogueState;

class DialogueText {
public:
    // The variable names the text names, in order, as written.
    static std::vector<std::string_view> Variables(std::string_view text);
    // The text with every "[var=Name]" of a known variable replaced by its value; a name
    // the state does not know stays as written, so the fault shows.
    static std::string Fill(std::string_view text, const DialogueState& state);
    static bool HasVariables(std::string_view text) { return text.find(kOpen) != std::string_view::npos; }

    static constexpr std::string_view kOpen = "[var=";
};

}  // namespace cid
