#pragma once
// A fault found in dialogue content: where it is and what is wrong.

#include <string>

namespace cid {

struct DialogueProblem {
    std::string file;
    int line = 0;
    std::string message;

    bool operator==(const DialogueProblem&) const = default;
};

// "file:line: message", the form editors jump to.
std::string ToString(const DialogueProblem& problem);

}  // namespace cid
