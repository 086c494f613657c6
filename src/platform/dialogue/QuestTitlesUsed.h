#pragma once
// The quest titles game code names, so that `cidadela --validate` can check each one
// against the dialogue database. A game source file declares its titles once, at
// namespace scope:
//
//   const bool kQuestTitles = cid::QuestTitlesUsed::Declare({"Boas vindas ", "Bom vizinho"});

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace cid {

class QuestTitlesUsed {
public:
    struct Declaration {
        std::vector<std::string> titles;
        std::string file;
        int line = 0;
    };

    // Returns true so it can initialise a namespace-scope constant. The place is the
    // caller's (the builtins, not std::source_location, which clang 14 lacks with this
    // standard library and the fuzz build needs).
    static bool Declare(std::initializer_list<std::string_view> titles, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());
    static const std::vector<Declaration>& All();
};

}  // namespace cid
