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

void Append(std::vector<ContentProblem>& to, std::vector<ContentProblem> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The database itself, the quest titles game code names, and the quest conditions and
// scripted actions the scenes of `contentDir` set.
std::vector<ContentProblem> ValidateDialogue(const std::filesystem::path& folder,
                                             const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    const std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(folder / kDatabaseFile, problems);
    if (db) {
        Append(problems, DialogueValidator::Database(*db));
        for (const QuestTitlesUsed::Declaration& d : QuestTitlesUsed::All())
            Append(problems, DialogueValidator::QuestTitles(*db, d.titles, d.file, d.line));
        // Files with problems of their own are reported by the content check and left out here.
        ContentLibrary library;
        library.LoadDirectory(contentDir);
        Append(problems, DialogueSceneValidator::Check(*db, library));
    }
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
    if (AnyErrors(problems)) return 1;
    out << "content is valid: " << dir.string() << '\n';
    return 0;
}

}  // namespace cid
