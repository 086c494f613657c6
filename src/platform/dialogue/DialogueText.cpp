/*
 * Finds the variable marks in a dialogue text and swaps them for live values. Variables and Fill
 * share the same loop over Next, which resumes past the last closing bracket and ends when begin
 * is npos.
 */
#include "platform/dialogue/DialogueText.h"

#include "platform/dialogue/DialogueState.h"

namespace cid {
namespace {

struct Markup {
    std::size_t begin = std::string_view::npos;  // of "[var="
    std::size_t end = 0;                         // past "]"
    std::string_view name;
};

// In "Oi [var=Nome]!" begin is 3, the name starts at 8 and end is 13. An opening without a closing
// bracket counts as no mark.
Markup Next(std::string_view text, std::size_t from) {
    const std::size_t begin = text.find(DialogueText::kOpen, from);
    if (begin == std::string_view::npos) return {};
    const std::size_t nameAt = begin + DialogueText::kOpen.size();
    const std::size_t close = text.find(']', nameAt);
    if (close == std::string_view::npos) return {};
    return {begin, close + 1, text.substr(nameAt, close - nameAt)};
}

}  // namespace

std::vector<std::string_view> DialogueText::Variables(std::string_view text) {
    std::vector<std::string_view> names;
    for (Markup m = Next(text, 0); m.begin != std::string_view::npos; m = Next(text, m.end)) names.push_back(m.name);
    return names;
}

std::string DialogueText::Fill(std::string_view text, const DialogueState& state) {
    std::string out;
    std::size_t copied = 0;
    for (Markup m = Next(text, 0); m.begin != std::string_view::npos; m = Next(text, m.end)) {
        const DialogueValue* value = state.FindVariable(m.name);
        // copied stays where it was, so the mark of an unknown variable goes out unchanged with
        // the next piece of text.
        if (!value) continue;
        out.append(text.substr(copied, m.begin - copied));
        out += value->AsText();
        copied = m.end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace cid
