#pragma once
// The quests game code names, so that `cidadela --validate` can check each one against
// the dialogue database: the title, and the highest entry number the code compares or
// writes, which the quest must have. A game source file declares them once, at
// namespace scope:
//
//   const bool kQuestTitles = cid::QuestTitlesUsed::Declare({{"Boas vindas ", 7}, "Bom vizinho"});

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cid {

struct QuestUse {
    // Implicit, so that a title alone is a use of no particular entry.
    QuestUse(const char* title, int lastEntry = 0) : title(title), lastEntry(lastEntry) {}
    QuestUse(std::string title, int lastEntry = 0) : title(std::move(title)), lastEntry(lastEntry) {}
    std::string title;
    int lastEntry = 0;  // 0: no entry number
};

class QuestTitlesUsed {
public:
    struct Declaration {
        std::vector<QuestUse> quests;
        std::string file;
        int line = 0;
    };

    // Returns true so it can initialise a namespace-scope constant. The place is the
    // caller's (the builtins, not std::source_location, which clang 14 lacks with this
    // standard library and the fuzz build needs).
    static bool Declare(std::initializer_list<QuestUse> quests, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());
    static const std::vector<Declaration>& All();
};

}  // namespace cid
