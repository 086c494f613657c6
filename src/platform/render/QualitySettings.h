#pragma once
// Graphics quality levels: an index into a list of named levels. The choice lasts for
// the whole process, across scenes.

#include <string>
#include <vector>

namespace cid {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    // Replaces the levels; the current index is clamped into the new list.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // An index outside the list is clamped to its nearest end.
    static void SetQualityLevel(int index);

    static constexpr int kDefaultLevel = 3;
};

}  // namespace cid
