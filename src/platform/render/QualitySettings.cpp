/*
 * Holds the level names and the chosen index in one object for the whole process. Both setters
 * clamp the index to the list, and a registered callback puts the defaults back.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <utility>

#include "platform/core/StaticState.h"

namespace cid {
namespace {

struct Levels {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int current = QualitySettings::kDefaultLevel;
};

Levels& State() {
    static Levels levels;
    return levels;
}

const bool registered = StaticState::Register("QualitySettings", [] { State() = Levels{}; });

// An empty list is answered first, since std::clamp is undefined when its upper bound, here -1, is
// below 0.
int ClampLevel(int index, std::size_t count) {
    if (count == 0) return 0;
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return State().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    Levels& s = State();
    s.names = std::move(names);
    // With level 3 chosen, two new names leave index 1.
    s.current = ClampLevel(s.current, s.names.size());
}

int QualitySettings::GetQualityLevel() { return State().current; }

void QualitySettings::SetQualityLevel(int index) { State().current = ClampLevel(index, State().names.size()); }

}  // namespace cid
