/*
 * Formats content problems as text lines and tells real errors from mere warnings.
 */
#include "platform/content/ContentProblem.h"

#include <ostream>

#include <fmt/format.h>

namespace cid {

std::string ContentProblem::ToString() const {
    const std::string_view kind = warning ? "warning: " : "";
    return line > 0 ? fmt::format("{}:{}: {}{}", file, line, kind, message) : fmt::format("{}: {}{}", file, kind, message);
}

bool AnyErrors(const std::vector<ContentProblem>& problems) {
    for (const ContentProblem& p : problems)
        if (!p.warning) return true;
    // An empty list has no errors.
    return false;
}

void PrintContentProblems(std::ostream& out, const std::vector<ContentProblem>& problems) {
    for (const ContentProblem& p : problems) out << p.ToString() << '\n';
}

}  // namespace cid
