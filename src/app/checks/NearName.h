#pragma once
// A hint for a name that matches nothing: the known name it differs from only in case
// or in blanks at its ends (a lost trailing blank of "Boas vindas ", say).

#include <string>
#include <string_view>
#include <vector>

namespace cid {

class NearName {
public:
    // " (`lead` "Name")", in `quote`s, for the first near name, or "" when there is none.
    static std::string Hint(std::string_view name, const std::vector<std::string>& known, std::string_view lead,
                            char quote = '"');
    static bool Near(std::string_view a, std::string_view b);
};

}  // namespace cid
