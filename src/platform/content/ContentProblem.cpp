#include "platform/content/ContentProblem.h"

#include <ostream>

#include <fmt/format.h>

namespace cid {

std::string ContentProblem::ToString() const {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, message) : fmt::format("{}: {}", file, message);
}

void PrintContentProblems(std::ostream& out, const std::vector<ContentProblem>& problems) {
    for (const ContentProblem& p : problems) out << p.ToString() << '\n';
}

}  // namespace cid
