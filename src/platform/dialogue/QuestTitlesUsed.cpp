#include "platform/dialogue/QuestTitlesUsed.h"

namespace cid {
namespace {

// Built on first use: declarations run from other files' static initialisers.
std::vector<QuestTitlesUsed::Declaration>& Declarations() {
    static std::vector<QuestTitlesUsed::Declaration> all;
    return all;
}

}  // namespace

bool QuestTitlesUsed::Declare(std::initializer_list<QuestUse> quests, const char* file, int line) {
    Declaration d{{quests.begin(), quests.end()}, file, line};
    Declarations().push_back(std::move(d));
    return true;
}

const std::vector<QuestTitlesUsed::Declaration>& QuestTitlesUsed::All() { return Declarations(); }

}  // namespace cid
