/*
 * Checks a content folder in layers and prints what was found. ValidateContent reads the files,
 * filling `library` and, through the callback, `db`; the later checks look at what did load, so
 * one broken file does not stop the rest. Problems from the steps are gathered in one list and
 * printed together, and the exit code is taken from AnyErrors over that list.
 */
#include "app/ValidateCommand.h"

#include <optional>

#include "app/checks/BuildScenes.h"
#include "app/checks/CoinNumberCheck.h"
#include "app/checks/ContrastCheck.h"
#include "app/checks/ConversationCheck.h"
#include "app/checks/LevelBarCheck.h"
#include "app/checks/MeshSourceCheck.h"
#include "app/checks/PictureCheck.h"
#include "app/checks/SceneNameCheck.h"
#include "app/checks/ScriptFunctionCheck.h"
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

// The database itself and the quests game code names; the database, when it loads, is
// kept in `db` for the checks of the scenes against it.
std::vector<ContentProblem> ValidateDatabase(const std::filesystem::path& folder, std::optional<DialogueDatabase>& db) {
    std::vector<ContentProblem> problems;
    // Problems of loading go into the same list; when nothing loads, `db` is empty and the quest
    // titles are not checked.
    db = DialogueDatabase::LoadFile(folder / kDatabaseFile, problems);
    if (db) {
        Append(problems, DialogueValidator::Database(*db));
        // Each declaration carries its own file and line, so a problem can point at the game code
        // that names the quest.
        for (const QuestTitlesUsed::Declaration& d : QuestTitlesUsed::All())
            Append(problems, DialogueValidator::QuestTitles(*db, d.quests, d.file, d.line));
    }
    return problems;
}

}  // namespace

int ValidateCommand(const std::filesystem::path& dir, std::ostream& out) {
    std::optional<DialogueDatabase> db;
    ContentLibrary library;
    // The callback writes `db` by reference, so `db` has its final value only once this call
    // returns.
    std::vector<ContentProblem> problems = ValidateContent(
        dir, [&db](const std::filesystem::path& folder) { return ValidateDatabase(folder, db); },
        &SoundBank::Names(), &library);
    // The scenes that loaded, checked as a whole: files with problems of their own are
    // reported above and left out here.
    const BuildScenes scenes(library);
    if (db) {
        Append(problems, DialogueSceneValidator::Check(*db, library));
        Append(problems, ConversationCheck::Check(scenes, *db));
        Append(problems, ScriptFunctionCheck::Check(scenes, *db));
    }
    // Runs without a database too and is told so by a null pointer; dereferencing an empty
    // optional to take its address would not be valid.
    Append(problems, SceneNameCheck::Check(scenes, db ? &*db : nullptr));
    Append(problems, LevelBarCheck::Check(scenes));
    Append(problems, CoinNumberCheck::Check(scenes));
    Append(problems, ContrastCheck::Check(scenes));
    Append(problems, MeshSourceCheck::Check(library));
    Append(problems, PictureCheck::Check(library, dir));
    CollaboratorReport collaborators = CollaboratorValidator::Check(library);
    // Only the errors join the list. The warnings stay in the report, are printed on their own and
    // cannot change the exit code.
    Append(problems, std::move(collaborators.errors));
    PrintContentProblems(out, problems);
    PrintContentProblems(out, collaborators.warnings);
    if (AnyErrors(problems)) return 1;
    out << "content is valid: " << dir.string() << '\n';
    return 0;
}

}  // namespace cid
