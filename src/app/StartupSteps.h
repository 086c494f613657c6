#pragma once
// The time of each step of the start, to the first frame drawn: measured from the
// moment the system made the process, so loading the program and its libraries
// counts too (the system keeps that moment to a hundredth of a second).

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace cid {

class StartupSteps {
public:
    // Marks the program and its libraries as loaded.
    StartupSteps();
    // The step named has just ended.
    void Mark(std::string step);
    void Print(std::ostream& out) const;

private:
    struct Step {
        std::string name;
        double end;  // seconds since the process was made
    };
    std::chrono::steady_clock::time_point made_;
    std::vector<Step> steps_;
};

}  // namespace cid
