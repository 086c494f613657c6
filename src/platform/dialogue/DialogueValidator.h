#pragma once
// Checks of dialogue content for `cidadela --validate`. Each returns every problem found,
// with the file and line to fix; an empty result means the content is sound.
//
// Chunks: each condition and script compiles; every global it uses is a sandbox builtin,
// Variable, Actor, Item, Quest or a declared script function; literal keys after those
// name a declared variable, actor (and field), item (and field) or quest; a condition
// calls no script function. Conversations: every speaker is a declared actor, every link
// points to a node that exists, and every node is reachable from the start.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/QuestTitlesUsed.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class QuestCondition;
class ScriptedAction;

class DialogueValidator {
public:
    static std::vector<ContentProblem> Database(const DialogueDatabase& db);
    // Quests game code names, each with the highest entry it uses; `file` and `line` say
    // where the list is.
    static std::vector<ContentProblem> QuestTitles(const DialogueDatabase& db, std::span<const QuestUse> quests,
                                                    std::string_view file, int line);
    // Values set in scene content, at the given place.
    static std::vector<ContentProblem> Condition(const DialogueDatabase& db, const QuestCondition& condition,
                                                  std::string_view file, int line);
    static std::vector<ContentProblem> Action(const DialogueDatabase& db, const ScriptedAction& action,
                                               std::string_view file, int line);
    static std::vector<ContentProblem> Chunk(const DialogueDatabase& db, const LuaSource& source, bool condition,
                                              std::string_view file);
};

}  // namespace cid
