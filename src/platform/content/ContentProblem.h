#pragma once
// One thing wrong with a content file, printed as "file:line: message".

#include <iosfwd>
#include <string>
#include <vector>

namespace cid {

struct ContentProblem {
    std::string file;
    int line = 0;  // 0: the file as a whole
    std::string message;

    std::string ToString() const;
};

// One line per problem.
void PrintContentProblems(std::ostream& out, const std::vector<ContentProblem>& problems);

}  // namespace cid
