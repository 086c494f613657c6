#pragma once
// Graphics quality levels: an index into a list of named levels. The choice lasts for
// the whole process, across scenes. Shadows are drawn from level 2 up and edges are
// smoothed from level 3 up, so the settings' "BAIXO" (level 1) turns both off.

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

    static bool ShadowsOn() { return GetQualityLevel() >= kShadowsFrom; }
    static bool AntiAliasingOn() { return GetQualityLevel() >= kAntiAliasingFrom; }

    static constexpr int kDefaultLevel = 3;
    static constexpr int kShadowsFrom = 2;
    static constexpr int kAntiAliasingFrom = 3;
};

}  // namespace cid
