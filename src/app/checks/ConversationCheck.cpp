/*
 * Looks up the conversation title of the ConversationStarter components in the build's scenes and
 * reports titles the database lacks, with a near title as a hint where there is one.
 */
#include "app/checks/ConversationCheck.h"

#include <set>

#include <fmt/format.h>

#include "app/checks/ComponentText.h"
#include "app/checks/NearName.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/ConversationStarter.h"

namespace cid {

std::vector<ContentProblem> ConversationCheck::Check(const BuildScenes& scenes, const DialogueDatabase& db) {
    std::vector<ContentProblem> problems;
    std::vector<std::string> titles;
    for (const Conversation& c : db.conversations) titles.push_back(c.title);
    // Scenes can share a template's component, so components are remembered by address and a bad
    // title is reported once.
    std::set<const ComponentDesc*> told;
    for (const BuildScenes::Scene& scene : scenes.scenes())
        for (const BuildScenes::Component& c : scene.components) {
            if (!c.Is(TypeOf<ConversationStarter>()) || !told.insert(c.component).second) continue;
            const FieldValue* value = c.Value("conversation");
            const std::optional<std::string> title = ComponentText::Text(value);
            // A title left out, empty or not a text is passed over here; a title that is given has
            // to match.
            if (!title || title->empty() || db.FindConversation(*title)) continue;
            problems.push_back({*c.file, c.Line(value),
                                fmt::format("ConversationStarter.conversation names '{}', which is not a conversation "
                                            "of {}{}",
                                            *title, db.file, NearName::Hint(*title, titles, "it has", '\'')),
                                false});
        }
    return problems;
}

}  // namespace cid
