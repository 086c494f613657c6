#include "app/ValidateCommand.h"

#include "platform/audio/SoundBank.h"
#include "platform/content/CollaboratorValidator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentValidator.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueSceneValidator.h"
#include "platform/dialogue/DialogueValidator.h"
#include "platform/dialogue/QuestTitlesUsed.h"

namespace cid {
namespace {

constexpr const char* kDatabaseFile = "database.yaml";

void Append(std::vector<DialogueProblem>& to, std::vector<DialogueProblem> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The database itself, the quest titles game code names, and the quest conditions and
// scripted actions the scenes of `contentDir` set.
std::vector<ContentProblem> ValidateDialogue(const std::filesystem::path& folder,
                                             const std::filesystem::path& contentDir) {
    std::vector<DialogueProblem> found;
    const std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(folder / kDatabaseFile, found);
    if (db) {
        Append(found, DialogueValidator::Database(*db));
        for (const QuestTitlesUsed::Declaration& d : QuestTitlesUsed::All())
            Append(found, DialogueValidator::QuestTitles(*db, d.titles, d.file, d.line));
        // Files with problems of their own are reported by the content check and left out here.
        ContentLibrary library;
        library.LoadDirectory(contentDir);
        Append(found, DialogueSceneValidator::Check(*db, library));
    }
    std::vector<ContentProblem> problems;
    for (DialogueProblem& p : found) problems.push_back({std::move(p.file), p.line, std::move(p.message)});
    return problems;
}

}  // namespace

int ValidateCommand(const std::filesystem::path& dir, std::ostream& out) {
    std::vector<ContentProblem> problems = ValidateContent(
        dir, [&dir](const std::filesystem::path& folder) { return ValidateDialogue(folder, dir); },
        &SoundBank::Names());
    // The objects the behaviours look up, in the scenes that loaded.
    ContentLibrary library;
    library.LoadDirectory(dir);
    CollaboratorReport collaborators = CollaboratorValidator::Check(library);
    problems.insert(problems.end(), collaborators.errors.begin(), collaborators.errors.end());
    PrintContentProblems(out, problems);
    PrintContentProblems(out, collaborators.warnings);
    if (problems.empty()) out << "content is valid: " << dir.string() << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace cid
