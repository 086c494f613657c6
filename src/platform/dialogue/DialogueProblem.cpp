/*
 * Turns a dialogue content fault into text, location first, then message.
 */
#include "platform/dialogue/DialogueProblem.h"

#include <fmt/format.h>

namespace cid {

std::string ToString(const DialogueProblem& problem) {
    return fmt::format("{}:{}: {}", problem.file, problem.line, problem.message);
}

}  // namespace cid
