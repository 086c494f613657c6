#pragma once
// The quest titles game code names, so that `cidadela --validate` can check each one
// against the dialogue database. A game source file declares its titles once, at
// namespace scope:
//
//   const bool kQuestTitles = cid::QuestTitlesUsed::Declare({"Boas vindas ", "Bom vizinho"});

#include <initializer_list>
#include <source_location>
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

    // Returns true so it can initialise a namespace-scope constant.
    static bool Declare(std::initializer_list<std::string_view> titles,
                        std::source_location where = std::source_location::current());
    static const std::vector<Declaration>& All();
};

}  // namespace cid
