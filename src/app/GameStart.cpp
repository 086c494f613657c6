#include "app/GameStart.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/ui/ScriptedInput.h"

namespace cid {

void LoadGameContent(ContentLibrary& library, const std::filesystem::path& contentDir) {
    DialogueManager::SetContentDirectory(contentDir);
    const std::vector<ContentProblem> problems = library.LoadDirectory(contentDir);
    if (problems.empty()) return;
    PrintContentProblems(std::cerr, problems);
    std::cerr << "the content has problems; run cidadela --validate for the list\n";
}

bool AddInputScript(World& world, const std::filesystem::path& file) {
    InputScript script;
    std::vector<ContentProblem> errors;
    if (!script.Load(file, errors)) {
        PrintContentProblems(std::cerr, errors);
        std::cerr << "the input script has errors; nothing was run\n";
        return false;
    }
    world.module<InputModule>()->AddSource(std::make_unique<ScriptedInput>(std::move(script)));
    return true;
}

}  // namespace cid
