#include "app/ValidateCommand.h"

#include "platform/content/ContentValidator.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueValidator.h"

namespace cid {
namespace {

constexpr const char* kDatabaseFile = "database.yaml";

std::vector<ContentProblem> ValidateDialogue(const std::filesystem::path& folder) {
    std::vector<DialogueProblem> found;
    const std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(folder / kDatabaseFile, found);
    if (db) {
        auto more = DialogueValidator::Database(*db);
        found.insert(found.end(), more.begin(), more.end());
    }
    std::vector<ContentProblem> problems;
    for (DialogueProblem& p : found) problems.push_back({std::move(p.file), p.line, std::move(p.message)});
    return problems;
}

}  // namespace

int ValidateCommand(const std::filesystem::path& dir, std::ostream& out) {
    const std::vector<ContentProblem> problems = ValidateContent(dir, ValidateDialogue);
    PrintContentProblems(out, problems);
    if (problems.empty()) out << "content is valid: " << dir.string() << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace cid
