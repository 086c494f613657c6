#pragma once
// Process-wide state (player statistics, remembered positions, quest lists...) lives in
// static fields of its owner classes. Each owner registers how to return it to its
// first-use state, so tests can start from a clean process state.

#include <functional>
#include <string_view>

namespace cid {

class StaticState {
public:
    // Returns true so it can initialise a namespace-scope constant.
    static bool Register(std::string_view owner, std::function<void()> reset);
    static void ResetAll();
};

}  // namespace cid
