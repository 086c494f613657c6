#pragma once
// One thing wrong with a content file, printed as "file:line: message". A warning is
// something that may go wrong while playing; it does not make the content invalid.

#include <iosfwd>
#include <string>
#include <vector>

namespace cid {

struct ContentProblem {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string message;
    bool warning = false;

    std::string ToString() const;
};

// One line per problem.
void PrintContentProblems(std::ostream& out, const std::vector<ContentProblem>& problems);
// True when some problem is not a warning.
bool AnyErrors(const std::vector<ContentProblem>& problems);

}  // namespace cid
